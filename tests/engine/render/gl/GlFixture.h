// A director drawing on a 64 x 64 offscreen frame, and tiny pictures to draw with.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "host/offscreen/OffscreenContext.h"
#include "support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// Every test here draws for real. Where EGL or llvmpipe is missing the test
/// is skipped with the reason, never failed.
class GlFixture : public EngineFixture {
protected:
    static constexpr int kSide = 64;

    engine::Size frameSize() const override { return {kSide, kSide}; }
    void SetUp() override;
    void TearDown() override;

    /// A scene run at once (its first frame drawn), to add nodes to.
    engine::Scene* runScene();
    /// One frame, then what it drew.
    offscreen::Pixels drawn();
    /// The pixel at column x, row y from the top.
    static engine::Color4B pixel(const offscreen::Pixels& pixels, int x, int y);

    /// Writes a PNG of `width` x `height` whose pixel (x, y from the top) is
    /// `colour(x, y)` into the writable folder; returns its full path.
    std::string writePicture(const std::string& name, int width, int height,
                             const std::function<engine::Color4B(int, int)>& colour);
    /// Drops the context and makes a new one, as a device does after the
    /// application comes back; then tells the director.
    void recreateContext();

    /// The diagnostic lines since SetUp.
    const std::vector<std::string>& diagnostics() const { return diagnostics_; }

    std::unique_ptr<offscreen::OffscreenContext> context_;

private:
    std::vector<std::string> diagnostics_;
    engine::LogSink previousSink_;
};

/// Channels equal within `tolerance` (the rasterizer rounds blends).
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};

} // namespace testing_support
