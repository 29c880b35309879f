#include "engine/services/SilentServices.h"

#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(SilentServices, ReplaceEveryRecorder)
{
    engine::installSilentServices();
    EXPECT_EQ(dynamic_cast<engine::RecordingSoundEngine*>(&engine::getSoundEngine()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingAnalytics*>(&engine::getAnalytics()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend()), nullptr);
    // They take every call a session makes.
    engine::getAnalytics().startSession("key");
    engine::getAnalytics().logEvent("buy", {{"item", "chips"}});
    engine::showMessageBox("Connection lost", "Error", "OK");
    EXPECT_NE(engine::getSoundEngine().playEffect("Music/Effect/win.mp3", false), 0u);

    engine::setSoundEngine(nullptr);
    engine::setAnalytics(nullptr);
    engine::setMessageBoxBackend(nullptr);
}

} // namespace
