// Transcript lines that call the host entries of the game instance by their export names.
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "host/desktop/GameInstanceEntries.h"
#include "host/desktop/Transcript.h"

#include "core/GameGlobal.h"
#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using test_support::PrintTo;

// One row of the table below: a transcript line that starts with a delay of 0.5 when it is to be
// accepted, and the text its rejection must contain.
struct EntryLineCase {
    const char* name;
    const char* line;
    /// Empty: the line is accepted; otherwise a piece of the diagnostic.
    const char* diagnostic;
};

class TranscriptEntryLine : public ::testing::TestWithParam<EntryLineCase> {};

TEST_P(TranscriptEntryLine, IsAcceptedOrRejectedWithItsReason)
{
    const EntryLineCase& c = GetParam();
    std::string error;
    const auto lines = desktop::parseTranscript(std::string("0 GameData 80\n") + c.line + "\n", error);
    if (std::string(c.diagnostic).empty()) {
        // Assertions that stop the test, because the checks after them dereference the result and
        // index its second element.
        ASSERT_TRUE(lines) << error;
        ASSERT_EQ(lines->size(), 2u);
        EXPECT_EQ((*lines)[1].receiver, "GameInstance");
        // This receiver has no key field. The word after it is already the entry's name, so the
        // key stays 0.
        EXPECT_EQ((*lines)[1].key, 0);
        // describe leaves the delay out, so it is put back before comparing. The row with -7
        // therefore has to return as "setNeedRefreshLobby -7", sign included.
        EXPECT_EQ("0.5 " + desktop::describe((*lines)[1]), c.line) << "read back as written";
    } else {
        EXPECT_FALSE(lines);
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.diagnostic), std::string::npos) << error;
    }
}

// The lambda at the end puts the row's name into the test's name, so names must be unique and made
// of letters, digits and underscores. The row unknown_entry also pins the order in which the
// diagnostic lists the callable entries. The row integer_beyond_32_bits uses 2147483648, one more
// than the largest signed 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Lines, TranscriptEntryLine,
    ::testing::Values(
        EntryLineCase{"switch_to_lobby", "0.5 GameInstance nativeSwitchToLobbyScene", ""},
        EntryLineCase{"exit_game", "0.5 GameInstance nativeExitGame", ""},
        EntryLineCase{"facebook_login", "0.5 GameInstance facebookDidLogin", ""},
        EntryLineCase{"twitter_login", "0.5 GameInstance nativeTwitterDidLogin", ""},
        EntryLineCase{"auto_login_off", "0.5 GameInstance setIsEnableAutoLogin 0", ""},
        EntryLineCase{"refresh_lobby_negative", "0.5 GameInstance setNeedRefreshLobby -7", ""},
        EntryLineCase{"unknown_entry", "0.5 GameInstance nativeSwitchToTable",
                      "unknown GameInstance entry \"nativeSwitchToTable\" (a transcript can call "
                      "facebookDidLogin, nativeExitGame, nativeSwitchToLobbyScene"},
        EntryLineCase{"names_are_case_sensitive", "0.5 GameInstance nativeswitchtolobbyscene",
                      "unknown GameInstance entry"},
        EntryLineCase{"missing_entry", "0.5 GameInstance", "unknown GameInstance entry \"\""},
        EntryLineCase{"full_export_name",
                      "0.5 GameInstance Java_com_morvanta_blackjack_GameInstance_nativeExitGame",
                      "unknown GameInstance entry"},
        EntryLineCase{"read_transfer", "0.5 GameInstance nativeNotifyReadFileFromHttpURL 1 2 3",
                      "answers an HTTP transfer"},
        EntryLineCase{"write_transfer", "0.5 GameInstance nativeNotifyWriteFileFromHttpURL",
                      "answers an HTTP transfer"},
        EntryLineCase{"argument_to_an_entry_without_one", "0.5 GameInstance nativeExitGame now",
                      "nativeExitGame takes no argument, not \"now\""},
        EntryLineCase{"missing_integer", "0.5 GameInstance setIsEnableAutoLogin",
                      "setIsEnableAutoLogin takes one 32-bit integer"},
        EntryLineCase{"integer_with_a_tail", "0.5 GameInstance setIsEnableAutoLogin 1x", "32-bit integer"},
        EntryLineCase{"two_integers", "0.5 GameInstance setNeedRefreshLobby 1 2", "32-bit integer"},
        EntryLineCase{"integer_beyond_32_bits", "0.5 GameInstance setIsEnableAutoLogin 2147483648",
                      "32-bit integer"},
        EntryLineCase{"bad_delay_first", "soon GameInstance nativeExitGame", "bad delay \"soon\""},
        EntryLineCase{"other_receiver_still_needs_a_key", "0.5 GameData nativeExitGame", "bad key"},
        EntryLineCase{"unknown_receiver", "0.5 Instance nativeExitGame", "unknown receiver \"Instance\""}),
    [](const ::testing::TestParamInfo<EntryLineCase>& test) { return std::string(test.param.name); });

/// The checkout's root: the fixtures folder is tests/fixtures.
const std::filesystem::path kEntryCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

// Compares two lists in the code with the export list on disk. An export that is in neither list
// fails the test, and so does a listed name that is not exported.
TEST(GameInstanceEntryList, CoversEveryGameInstanceExport)
{
    const std::string prefix = "Java_com_morvanta_blackjack_GameInstance_";
    std::ifstream in(kEntryCheckoutRoot / "tests/jvm/exports.txt");
    // Without this stop, a file that cannot be opened would look like an empty export list and
    // fail later as a puzzling set difference.
    ASSERT_TRUE(in.good());
    std::set<std::string> exported;
    for (std::string line; std::getline(in, line);) {
        // Exports of other classes are skipped. What follows the prefix is kept whole, so a line
        // must hold the bare symbol and nothing after it.
        if (line.starts_with(prefix)) exported.insert(line.substr(prefix.size()));
    }
    std::set<std::string> known;
    for (const desktop::GameInstanceEntry& entry : desktop::playableGameInstanceEntries())
        known.insert(entry.name);
    // insert reports false for a name already present, either because it is playable too or
    // because the transfer list has it twice.
    for (const char* name : desktop::transferGameInstanceEntries())
        EXPECT_TRUE(known.insert(name).second) << name << " is both playable and a transfer";
    EXPECT_EQ(known, exported);
}

class TranscriptEntryDelivery : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        GameGlobal::initDataModal();
    }
    // Builds the line directly, with delay 0 and key 0, so deliver gets text that parseTranscript
    // has not checked.
    static desktop::TranscriptLine entryLine(const std::string& text) { return {0, "GameInstance", 0, text}; }
};

TEST_F(TranscriptEntryDelivery, TheSwitchEntryTakesTheRunningLoginSceneToTheLobby)
{
    engine::Director::getInstance()->runWithScene(LoginScene::scene());
    frame();
    EXPECT_TRUE(desktop::deliver(entryLine("nativeSwitchToLobbyScene")));
    // The tag is read one frame after the delivery, so the test leaves open whether the scene
    // changes in the call itself or during the next frame.
    frame();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTag(), scene_tag::kLobby);
}

TEST_F(TranscriptEntryDelivery, AnIntegerArgumentReachesItsEntry)
{
    // The flag must start at 1, or finding 0 afterwards would say nothing about the argument.
    ASSERT_EQ(GameGlobal::IsEnableAutoLogin, 1);
    EXPECT_TRUE(desktop::deliver(entryLine("setIsEnableAutoLogin 0")));
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 0);
}

TEST_F(TranscriptEntryDelivery, ALineThatWasNeverParsedIsRefusedWithoutACall)
{
    // In order: a missing argument, one that is no number, one too many, a transfer entry, no
    // entry name and an unknown one.
    const char* refused[] = {"setIsEnableAutoLogin",
                             "setIsEnableAutoLogin zero",
                             "nativeExitGame 1",
                             "nativeNotifyReadFileFromHttpURL 1 2 3",
                             "",
                             "noSuchEntry"};
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    for (const char* text : refused) {
        EXPECT_FALSE(desktop::deliver(entryLine(text))) << text;
        // A lax conversion would read "zero" as 0 and clear the flag. Checking inside the loop
        // names the text that did it.
        EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 1) << text;
    }
    // The frame gives an exit started by "nativeExitGame 1" time to show before the director is
    // asked.
    frame();
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
}

} // namespace
