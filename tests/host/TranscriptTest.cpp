#include "support/GameFixture.h"

#include "host/desktop/Transcript.h"

#include "bridge/DataProcess.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "engine/director/Director.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

namespace {

TEST(TranscriptParse, ReadsDelayReceiverKeyAndTheRestAsText)
{
    std::string error;
    const auto lines = desktop::parseTranscript("# comment\n"
                                                "0.5 GameData 84 {\"seat\":1, \"card\":\"1K\"}\r\n"
                                                "\n"
                                                "0 DataProcess 0 disconnect\n"
                                                "1 FriendData 3\n"
                                                "0.25 GameData 96  two  blanks\n",
                                                error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_DOUBLE_EQ((*lines)[0].delay, 0.5);
    EXPECT_EQ((*lines)[0].receiver, "GameData");
    EXPECT_EQ((*lines)[0].key, 84);
    EXPECT_EQ((*lines)[0].text, "{\"seat\":1, \"card\":\"1K\"}");
    EXPECT_EQ((*lines)[2].text, "") << "three fields carry the empty text";
    EXPECT_EQ((*lines)[3].text, " two  blanks") << "single blanks separate; the rest is the text";
}

TEST(TranscriptParse, RejectsMalformedLinesWithTheirNumber)
{
    const char* bad[] = {"x GameData 1 t", "-1 GameData 1 t", "1 Nobody 1 t", "1 GameData key t",
                         "1 GameData",     "nan GameData 1",  "1  GameData 1"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(desktop::parseTranscript(std::string("0 GameData 1\n") + line + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

class TranscriptDelivery : public testing_support::GameFixture {};

TEST_F(TranscriptDelivery, SocketResultsReachTheRunningScene)
{
    GameGlobal::initDataModal();
    LoginScene* login = LoginScene::scene();
    engine::Director::getInstance()->runWithScene(login);
    frame();
    EXPECT_TRUE(desktop::deliver({0, "DataProcess", 0, "reconnect"}));
    EXPECT_TRUE(desktop::deliver({0, "GetHost", 0, "Socket_Done"}));
    EXPECT_TRUE(desktop::deliver({0, "GameData", 80, "{}"}));
    EXPECT_FALSE(desktop::deliver({0, "Nobody", 0, ""}));
    EXPECT_EQ(standIns().argumentsOf(login, "notifySocketResult"), (std::vector<std::string>{"reconnect"}));
    EXPECT_EQ(standIns().argumentsOf(login, "notifyLoginResult"), (std::vector<std::string>{"Socket_Done"}));
}

} // namespace

namespace {

class TranscriptInput : public testing_support::GameFixture {};

TEST_F(TranscriptInput, TouchesAndKeysGoThroughTheHostInputEntries)
{
    startLibrary(1280, 720);
    advance(2.7); // past the splash: the login scene runs
    host().clearCalls();
    EXPECT_TRUE(desktop::deliver({0, "Touch", 1, "down 100 100"}));
    EXPECT_TRUE(desktop::deliver({0, "Touch", 1, "up 100 100"}));
    EXPECT_FALSE(desktop::deliver({0, "Touch", 1, "wiggle 1 2"}));
    EXPECT_FALSE(desktop::deliver({0, "Touch", 1, "down 1"}));
    EXPECT_TRUE(desktop::deliver({0, "Key", 4, ""}));
    frame();
    ASSERT_EQ(host().callsOf("postMessage").size(), 1u)
        << "the back key on the login root asks for the exit dialog";
    EXPECT_EQ(std::get<std::int32_t>(host().callsOf("postMessage")[0].args.at(0)), 10);
}

} // namespace
