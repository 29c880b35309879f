#include "support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace testing_support {

void EngineFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "blackjack-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) writablePath_ = std::string(made) + "/";
    ASSERT_FALSE(writablePath_.empty()) << "no temporary folder";

    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(std::make_unique<engine::View>(frameSize()));
}

void EngineFixture::TearDown()
{
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    std::error_code ignored;
    if (!writablePath_.empty()) std::filesystem::remove_all(writablePath_, ignored);
}

void EngineFixture::advance(double seconds)
{
    frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void EngineFixture::frames(int count)
{
    for (int i = 0; i < count; ++i) frame();
}

void EngineFixture::frame(double dt)
{
    engine::Director::getInstance()->mainLoop(dt);
}

} // namespace testing_support
