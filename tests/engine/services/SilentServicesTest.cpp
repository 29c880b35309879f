/*
 * Installs the silent services, checks that none of the four getters returns a recording
 * implementation, then makes the calls a session would make.
 */
#include "engine/services/SilentServices.h"

#include "engine/net/HttpClient.h"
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
    EXPECT_EQ(dynamic_cast<engine::RecordingHttpClient*>(&engine::getHttpClient()), nullptr);
    // They take every call a session makes.
    engine::getAnalytics().startSession("key");
    engine::getAnalytics().logEvent("buy", {{"item", "chips"}});
    engine::showMessageBox("Connection lost", "Error", "OK");
    // The silent sound engine still hands out a non-zero effect id, whereas the HTTP client
    // returns 0 and does not run the callback during the call.
    EXPECT_NE(engine::getSoundEngine().playEffect("Music/Effect/win.mp3", false), 0u);
    bool called = false;
    EXPECT_EQ(engine::getHttpClient().get("https://lookup.example.invalid/",
                                          [&](const engine::HttpResponse&) { called = true; }),
              0u);
    EXPECT_FALSE(called);

    // The services are process-wide, so the silent ones are taken out again before later tests in
    // the same binary run.
    engine::setSoundEngine(nullptr);
    engine::setAnalytics(nullptr);
    engine::setMessageBoxBackend(nullptr);
    engine::setHttpClient(nullptr);
}

} // namespace
