// The fixture every engine and screen test starts from: a headless director,
// a temporary writable folder and a manual frame clock.
#pragma once

#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// Frames are 1/60 s long, as on the device.
inline constexpr double kFrameSeconds = 1.0 / 60;

class EngineFixture : public ::testing::Test {
protected:
    /// The frame size of the headless view; override for another screen.
    virtual engine::Size frameSize() const { return {1024, 768}; }

    void SetUp() override;
    void TearDown() override;

    /// Runs `seconds` of frames of 1/60 s (rounded to whole frames).
    void advance(double seconds);
    /// Runs `count` frames of 1/60 s.
    void frames(int count);
    /// One frame of any length.
    void frame(double dt = kFrameSeconds);

    /// A touch that begins and ends at one design point, through the touch dispatcher.
    void tap(engine::Point design, int id = 0);
    /// A platform key code (4 back, 82 menu) through the keypad dispatcher.
    void pressKey(int keyCode);

    /// Ends with "/"; removed after the test.
    const std::string& writablePath() const { return writablePath_; }

private:
    std::string writablePath_;
};

} // namespace testing_support
