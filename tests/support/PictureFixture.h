// Screens drawn as a device draws them, into an offscreen frame, and compared with golden pictures.
#pragma once

#include "support/GameFixture.h"

#include "host/offscreen/OffscreenContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

/// The library started on a drawing surface of 640 x 360 with the usual host: frames are drawn and the
/// pack's font is installed, as on a device. Skipped where no offscreen context can be had.
class PictureFixture : public GameFixture {
protected:
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;

    void SetUp() override;
    void TearDown() override;

    /// One more frame, then the frame as drawn against the golden picture `golden` (under the fixtures).
    ::testing::AssertionResult drawnLike(const char* golden);

    std::unique_ptr<offscreen::OffscreenContext> context_;
};

} // namespace testing_support
