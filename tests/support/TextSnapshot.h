// Checked-in text snapshots: a change to what a screen builds shows as a diff.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// Compares `actual` with the file `relativePath` under the test fixtures.
/// With BLACKJACK_UPDATE_SNAPSHOTS=1 in the environment the file is written
/// instead (review the diff before committing it). A mismatch names the first
/// differing line and shows a few lines around it from both sides.
testing::AssertionResult matchesSnapshot(const std::string& actual, const std::string& relativePath);

} // namespace testing_support
