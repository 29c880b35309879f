/*
 * Starts the library on a real offscreen context instead of a headless view, and compares what a
 * frame draws with a golden picture.
 */
#include "support/PictureFixture.h"

#include "support/ImageSnapshot.h"

#include "core/HostStart.h"
#include "engine/director/View.h"

#include <string>

namespace testing_support {

void PictureFixture::SetUp()
{
    GameFixture::SetUp();
    std::string why;
    context_ = offscreen::OffscreenContext::create(kPictureWidth, kPictureHeight, why);
    // The skip returns from SetUp, but GoogleTest still calls TearDown, which therefore has to
    // cope with a null context.
    if (!context_) GTEST_SKIP() << "no offscreen context: " << why;
    registerUsualHost();
    app::surfaceReady(kPictureWidth, kPictureHeight, engine::ViewSurface::HostContext);
}

void PictureFixture::TearDown()
{
    // Stops the library while its drawing context still exists.
    app::shutdown();
    context_.reset();
    GameFixture::TearDown();
}

::testing::AssertionResult PictureFixture::drawnLike(const char* golden)
{
    frame();
    return matchesImageSnapshot(context_->readPixels(), golden);
}

} // namespace testing_support
