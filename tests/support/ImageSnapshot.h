// Checked-in golden pictures: a drawn frame compared with a PNG, pixel by pixel within a tolerance.
#pragma once

#include "host/offscreen/OffscreenContext.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// Compares the pixels with the PNG `relativePath` under the test fixtures:
/// they match when the sizes agree and no channel of any pixel differs by
/// more than `tolerance`. On a mismatch the drawn picture is written beside
/// the golden one as "<name>.actual.png" (not checked in) and the message
/// names it, the number of differing pixels and the first of them. With
/// BLACKJACK_UPDATE_SNAPSHOTS=1 in the environment the golden file is written
/// instead (look at it before committing it).
testing::AssertionResult matchesImageSnapshot(const offscreen::Pixels& pixels,
                                              const std::string& relativePath, int tolerance = 3);

} // namespace testing_support
