/*
 * Gives each test an engine of its own: a temporary writable folder, a director with a view, and
 * replaceable services set to inline or hand-driven versions. TearDown takes the shared instances
 * down in an order that lets scene exits and the settings flush still reach what they use. Time
 * passes when a test asks for frames, and touches and keys go straight to the dispatchers, so a
 * test decides exactly what happens between two checks.
 */
#include "support/EngineFixture.h"

#include "engine/animation/SamAnimation.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/services/Random48.h"
#include "engine/services/ThreadLauncher.h"
#include "engine/services/WallClock.h"
#include "engine/sound/SoundEngine.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace testing_support {

void EngineFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "blackjack-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string's own buffer. On failure it returns
    // null and the path stays empty, which the assertion below reports.
    if (char* made = mkdtemp(pattern.data())) writablePath_ = std::string(made) + "/";
    ASSERT_FALSE(writablePath_.empty()) << "no temporary folder";

    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(std::make_unique<engine::View>(frameSize()));

    // Dropping the old instance first means that nothing it kept from an earlier test is carried
    // over.
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(writablePath());

    // Fresh recording backends, work run inline, a clock that moves only by hand.
    engine::setMessageBoxBackend(nullptr);
    engine::setHttpClient(nullptr);
    engine::setAnalytics(nullptr);
    engine::setSoundEngine(nullptr);
    engine::setThreadLauncher(std::make_unique<engine::InlineThreadLauncher>());
    engine::setWallClock(std::make_unique<engine::ManualWallClock>());
    // The fixed seed gives every test the same random sequence.
    engine::setDefaultRandom48(engine::Random48(0));
}

void EngineFixture::TearDown()
{
    engine::Director::destroyInstance();
    // Autoreleased objects are let go here, while the caches and dispatchers their destructors may
    // use still exist.
    engine::AutoreleasePool::current().drain();
    // Once the scene has exited its layers are unregistered; the rest goes with these.
    engine::TouchDispatcher::destroyInstance();
    engine::KeypadDispatcher::destroyInstance();
    // After the director: scene teardown may still set settings. Before the
    // folder goes: a dirty store is flushed into it.
    engine::UserDefault::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::ShaderCache::destroyInstance();
    engine::SamAnimationCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::NotificationCenter::destroyInstance();
    engine::setSoundEngine(nullptr);
    engine::setHttpClient(nullptr);
    engine::setThreadLauncher(nullptr);
    engine::setWallClock(nullptr);
    std::error_code ignored;
    // googletest runs TearDown even after a fatal failure in SetUp, so the path may be empty. The
    // error code overload keeps a failed removal from throwing.
    if (!writablePath_.empty()) std::filesystem::remove_all(writablePath_, ignored);
}

void EngineFixture::advance(double seconds)
{
    // Rounding instead of cutting off keeps a quotient such as 5.9999 at 6 frames. A time under
    // half a frame runs none.
    frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void EngineFixture::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void EngineFixture::frame(double dt)
{
    engine::Director::getInstance()->mainLoop(dt);
}

void EngineFixture::tap(engine::Point design, int id)
{
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    // Both events arrive with no frame between them, so a caller that waits for an animation has
    // to advance afterwards.
    touches->touchBegan(id, design);
    touches->touchEnded(id, design);
}

void EngineFixture::pressKey(int keyCode)
{
    engine::KeypadDispatcher::getInstance()->keyPressed(keyCode);
}

} // namespace testing_support
