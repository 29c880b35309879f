// The profile data's record messages: the profile, game settings, money, level up, dialogs and loading steps.
#include "data/ProfileDataTestSupport.h"

#include "support/CaseNames.h"

#include "core/SceneTags.h"
#include "data/RegionParam.h"
#include "login/LoginScene.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/LoadingTestSupport.h"
#include "toolkit/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using profile_data_test::common;
using profile_data_test::pendingOf;
using profile_data_test::ProfileDataFixture;
using test_support::PrintTo;

/// The user's profile as the server sends it after a login.
const char* const kAliceProfile =
    R"({"fetch_ok":1,"gender":"f","cmoney":250000,"mv_point":0,"nick":"Alice","userid":"alice01@an",)"
    R"("email":"alice@example.com","photo_url":"http://img.example.com/p/alice01.jpg","verify":0,"verifying":0,)"
    R"("multi_gmoney":0,"game_info":{"best_win":12000,"win":6,"round":10,"today_round":4,"today_win":3000},)"
    R"("event_url":"","max_cmoney":300000,"bonus":0,"expbar":40,"level":12,"accessory":"",)"
    R"("check_daily_award":0,"remind_payment_message":"","store_default_category":"M","first_login":"0",)"
    R"("muid":"100234"})";

// This is the recorder's rendering of the loading bar post that key 27 makes in the step table
// below, 1.0 for the bar and 0.35 for the animation time. A usable profile message ends with the
// same post, so the tests for key 5 compare against it.
const std::string kStep27 = "NotifyUpdataLoading " + common("成功進入大廳..") + " 1 0.35";

// ---- The profile --------------------------------------------------------------

TEST_F(ProfileDataFixture, ALoginAndItsProfileTellTheTargetAndFillTheBar)
{
    // The login answer carries a success mark and the session key. It leaves a login pending,
    // which the following profile completes, so the two messages have to arrive in this order.
    receive(3, R"([1,"5f2c9a7e41d3"])");
    EXPECT_EQ(profileData().getSessionKey(), "5f2c9a7e41d3");
    EXPECT_EQ(sent(), std::vector<std::string>{"session_status [1]"});
    recorder().clear();

    receive(5, kAliceProfile);
    // The target hears about the login when the profile arrives. The whole list is compared, so a
    // result given as early as the login answer would show up as a second entry.
    EXPECT_EQ(target.results, std::vector<std::string>{"Socket_Done"});
    EXPECT_EQ(posted(), (std::vector<std::string>{"SessionStatusDone", kStep27}));
    EXPECT_EQ(profileData().getPendingCompletion(), PendingCompletion::Nothing);
    EXPECT_STREQ(profile().getAccount(), "alice01@an");
    EXPECT_EQ(profile().getCMoney(), 250000);
    // The default store category is read through the shop's open tag and not through the profile
    // record, which is why the member table below has no row for it.
    EXPECT_STREQ(shopOpenTag(), "M");
}

/// A field of the record, read as text.
struct FieldCase {
    // The name becomes the suffix of the generated test name, so it must be unique within the
    // table and hold just letters, digits and underscores.
    const char* name;
    // Returning text lets flags, 64-bit amounts, floats and strings share one row type and one
    // comparison.
    std::function<std::string(const ProfileParam&)> read;
    std::string expected;
};

class ProfileFields : public ProfileDataFixture, public testing::WithParamInterface<FieldCase> {};

// Every member holds a value other than its field's initial one, so each row
// shows the member reaches its own field.
const char* const kEveryMember =
    R"({"fetch_ok":1,"gender":"m","cmoney":9876543210123,"mv_point":77,"nick":"Bob","userid":"bob77@an",)"
    R"("email":"bob@example.com","photo_url":"http://img/p/bob.png","verify":3,"verifying":2,"multi_gmoney":5,)"
    R"("game_info":{"best_win":5000000000,"win":41,"round":90,"today_round":8,"today_win":4000000000},)"
    R"("event_url":"http://ev","max_cmoney":9999999999,"bonus":13,"expbar":62,"level":31,"accessory":"C-1",)"
    R"("check_daily_award":1,"remind_payment_message":"Pay","store_default_category":"E","first_login":"1",)"
    R"("muid":"55"})";

// The fixture is built anew for each row and the full record is parsed again, so a row fails on
// its own member and not on what an earlier row left behind.
TEST_P(ProfileFields, TakeTheirMember)
{
    receive(5, kEveryMember);
    EXPECT_EQ(GetParam().read(profile()), GetParam().expected);
}

// The 64-bit parameter accepts flags and plain integers by widening and keeps large amounts whole:
// 5000000000 stays "5000000000", where a 32-bit parameter would cut it.
std::string digits(std::int64_t value)
{
    return std::to_string(value);
}

// Some values are chosen for how they are read. The amounts 9876543210123, 5000000000, 4000000000
// and 9999999999 do not fit in 32 bits, so a narrower field or reader would change them. A
// multi_gmoney of 5 comes back as 1 because it ends up in a flag, and gender "m" becomes 1. The
// members from best_win to today_win sit one level deeper, in game_info. The expected expbar goes
// through std::to_string as well, so both sides have the same six decimals.
INSTANTIATE_TEST_SUITE_P(
    Members, ProfileFields,
    testing::Values(
        FieldCase{"gender", [](const ProfileParam& p) { return digits(p.getIsMale()); }, "1"},
        FieldCase{"cmoney", [](const ProfileParam& p) { return digits(p.getCMoney()); }, "9876543210123"},
        FieldCase{"mv_point", [](const ProfileParam& p) { return digits(p.getMvPoint()); }, "77"},
        FieldCase{"nick", [](const ProfileParam& p) { return std::string(p.getNickname()); }, "Bob"},
        FieldCase{"userid", [](const ProfileParam& p) { return std::string(p.getAccount()); }, "bob77@an"},
        FieldCase{"email", [](const ProfileParam& p) { return std::string(p.getEmail()); },
                  "bob@example.com"},
        FieldCase{"photo_url", [](const ProfileParam& p) { return std::string(p.getPhotoUrl()); },
                  "http://img/p/bob.png"},
        FieldCase{"verify", [](const ProfileParam& p) { return digits(p.getVerifyFlag()); }, "3"},
        FieldCase{"verifying", [](const ProfileParam& p) { return digits(p.getVerifyFlag2()); }, "2"},
        FieldCase{"multi_gmoney", [](const ProfileParam& p) { return digits(p.getIsBlackAccount()); }, "1"},
        FieldCase{"best_win", [](const ProfileParam& p) { return digits(p.getBestWin()); }, "5000000000"},
        FieldCase{"win", [](const ProfileParam& p) { return digits(p.getAccumulateWin()); }, "41"},
        FieldCase{"round", [](const ProfileParam& p) { return digits(p.getTotalRound()); }, "90"},
        FieldCase{"today_round", [](const ProfileParam& p) { return digits(p.getTodayRound()); }, "8"},
        FieldCase{"today_win", [](const ProfileParam& p) { return digits(p.getTodayWin()); }, "4000000000"},
        FieldCase{"event_url", [](const ProfileParam& p) { return std::string(p.getEventUrl()); },
                  "http://ev"},
        FieldCase{"max_cmoney", [](const ProfileParam& p) { return digits(p.getMaxCMoney()); }, "9999999999"},
        FieldCase{"bonus", [](const ProfileParam& p) { return digits(p.getAccumulateBonus()); }, "13"},
        FieldCase{"expbar", [](const ProfileParam& p) { return std::to_string(p.getExp()); },
                  std::to_string(62.0F)},
        FieldCase{"level", [](const ProfileParam& p) { return digits(p.getLevel()); }, "31"},
        FieldCase{"accessory", [](const ProfileParam& p) { return std::string(p.getItemAccessory()); },
                  "C-1"},
        FieldCase{"check_daily_award", [](const ProfileParam& p) { return digits(p.getDaily_Award()); }, "1"},
        FieldCase{"remind_payment_message",
                  [](const ProfileParam& p) { return std::string(p.getPurchaseMsg()); }, "Pay"},
        FieldCase{"first_login", [](const ProfileParam& p) { return digits(p.getIsFirstLogin()); }, "1"},
        FieldCase{"muid", [](const ProfileParam& p) { return std::string(p.getMUID()); }, "55"}),
    [](const testing::TestParamInfo<FieldCase>& test) { return std::string(test.param.name); });

// A row pairs an answer that leaves something pending with what the next profile then does about
// it: tell the target, post, or store a setting.
struct CompletionCase {
    const char* name;
    /// The answer that set what is pending; none for a profile refresh.
    SocketKey answerKey;
    // Together with the key this is the message sent before the profile. It is not sent at all
    // when the key is 0.
    const char* answer;
    std::vector<std::string> target;
    /// What the profile message posted.
    std::vector<std::string> posts;
    std::vector<std::string> stored;
};

class ProfileCompletion : public ProfileDataFixture, public testing::WithParamInterface<CompletionCase> {};

TEST_P(ProfileCompletion, IsAnnouncedOnceByTheNextProfile)
{
    // Starting as a guest gives the conversion row a login to convert; the other rows run from the
    // same state.
    profile().setLoginFlag(LoginFlag::Guest);
    if (GetParam().answerKey != 0) receive(GetParam().answerKey, GetParam().answer);
    // Posts made by the answer itself are dropped here, so the comparison below sees the profile's
    // posts alone. The target's results are kept on purpose: an answer that announced its
    // completion too early would add an entry there.
    recorder().clear();
    receive(5, kAliceProfile);
    EXPECT_EQ(target.results, GetParam().target);
    EXPECT_EQ(posted(), GetParam().posts);
    EXPECT_EQ(stored(), GetParam().stored);
    // The text "0" stands for nothing pending. If the profile left the mark set, the second
    // profile below would announce the same completion again.
    EXPECT_EQ(pendingOf(profileData()), "0");

    // The same profile is sent a second time with clean lists. What remains is the plain refresh:
    // the session post and the bar step, without a target result and without the verification or
    // conversion post.
    target.results.clear();
    recorder().clear();
    receive(5, kAliceProfile);
    EXPECT_TRUE(target.results.empty()) << "announced once";
    EXPECT_EQ(posted(), (std::vector<std::string>{"SessionStatusDone", kStep27}))
        << "a refresh still fills the bar";
}

// Logins and registrations are reported to the target, while verification and conversion are
// posted. The lists are compared in order, so those posts must fall between SessionStatusDone and
// the bar step. Conversion is the one row that also stores a setting.
INSTANTIATE_TEST_SUITE_P(
    Pending, ProfileCompletion,
    testing::Values(
        CompletionCase{"nothing", 0, "", {}, {"SessionStatusDone", kStep27}, {}},
        CompletionCase{"login", 3, R"([1,"k"])", {"Socket_Done"}, {"SessionStatusDone", kStep27}, {}},
        CompletionCase{"guest_login", 12, R"([1,"k"])", {"Socket_Done"}, {"SessionStatusDone", kStep27}, {}},
        CompletionCase{
            "registration", 6, R"([1,"k"])", {"Register_Done"}, {"SessionStatusDone", kStep27}, {}},
        CompletionCase{"verification", 8, "[1]", {}, {"SessionStatusDone", "NotifyVerify2Done", kStep27}, {}},
        CompletionCase{"conversion",
                       13,
                       "[1]",
                       {},
                       {"SessionStatusDone", "NotifyTrialToRegularDone", kStep27},
                       {"ttred=1"}}),
    [](const testing::TestParamInfo<CompletionCase>& test) { return std::string(test.param.name); });

// The flag is checked after both messages, the conversion answer and the profile that completes
// it, so the test does not tie the change to one of the two.
TEST_F(ProfileDataFixture, AConversionMakesTheLoginAnAccountLogin)
{
    profile().setLoginFlag(LoginFlag::Guest);
    receive(13, "[1]");
    receive(5, kAliceProfile);
    EXPECT_EQ(profile().getLoginFlag(), LoginFlag::Account);
}

// A good profile is loaded first so there are values to lose. The second login then leaves a
// completion pending, which a failed profile must not use up.
TEST_F(ProfileDataFixture, AProfileThatCouldNotBeFetchedChangesNothing)
{
    receive(3, R"([1,"k"])");
    receive(5, kAliceProfile);
    target.results.clear();
    recorder().clear();
    receive(3, R"([1,"k2"])");
    // The second login answer has its own effects on the recorder. Without this clear, the check
    // for no posts below could see them.
    recorder().clear();

    // The first text says fetch_ok is 0 and the second leaves it out; both count as a failed
    // fetch. Their other members differ from the stored account and balance, so a partial update
    // would be noticed.
    for (const char* text : {R"({"fetch_ok":0,"cmoney":1,"userid":"mallory"})", R"({"cmoney":1})"}) {
        receive(5, text);
        EXPECT_STREQ(profile().getAccount(), "alice01@an") << text;
        EXPECT_EQ(profile().getCMoney(), 250000) << text;
    }
    // Each of the two failed messages tells the target "fixed" once, and neither gives
    // Socket_Done.
    EXPECT_EQ(target.results, (std::vector<std::string>{"fixed", "fixed"}));
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(profileData().getPendingCompletion(), PendingCompletion::Login)
        << "still waiting for a profile";
}

TEST_F(ProfileDataFixture, AProfileThatIsNoObjectIsIgnored)
{
    receive(3, R"([1,"k"])");
    target.results.clear();
    recorder().clear();
    // The brackets are balanced, so this text tests nesting depth and not broken syntax. A parser
    // that recursed without a limit could run out of stack on 100000 levels.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The texts cover empty input, valid JSON of other kinds (array, number, null, string), an
    // object cut off before its closing brace, and extreme nesting.
    for (const std::string& text : {std::string(), std::string("[1]"), std::string("5"), std::string("null"),
                                    std::string("\"fetch_ok\""), std::string("{\"fetch_ok\":1"), deep}) {
        receive(5, text.c_str());
    }
    // Unlike an object with a failed fetch, which tells the target "fixed", a text that is no
    // object gives the target nothing at all. The login stays pending, so a later good profile can
    // still complete it.
    EXPECT_TRUE(target.results.empty());
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(profileData().getPendingCompletion(), PendingCompletion::Login);
}

// The record first belongs to another account and holds a finished photo. The profile brings a new
// userid, and that difference is what makes the old picture go.
TEST_F(ProfileDataFixture, ANewPlayerLetsTheOldPhotoGoBeforeTheNewAddressIsKept)
{
    profile().setAccount("bob77@an");
    profile().setPhotoUrl("http://img/p/bob.png");
    ASSERT_TRUE(profile().goGetImage());
    // This answers the first read with a few bytes that begin with the JPEG marker FF D8, so the
    // record holds a photo before the account changes.
    completeRead(0, {0xFF, 0xD8, 1});
    ASSERT_NE(profile().getPhotoMemoryFile(), nullptr);

    receive(5, kAliceProfile);
    EXPECT_EQ(profile().getPhotoMemoryFile(), nullptr);
    // Resetting the image also empties the photo address. The reset therefore has to come before
    // photo_url is stored; the other way round the new address would be wiped and this would read
    // as empty.
    EXPECT_STREQ(profile().getPhotoUrl(), "http://img.example.com/p/alice01.jpg");
    EXPECT_TRUE(profile().goGetImage()) << "the new player's photo is fetched";
}

TEST_F(ProfileDataFixture, TheSamePlayerKeepsThePhotoAlreadyDownloaded)
{
    receive(5, kAliceProfile);
    ASSERT_TRUE(profile().goGetImage());
    completeRead(0, {0xFF, 0xD8, 1});
    // The pointer is remembered to compare identity later. Equal content would not be enough,
    // since a photo that was dropped and loaded again could look the same.
    const MemoryFile* photo = profile().getPhotoMemoryFile();
    ASSERT_NE(photo, nullptr);

    receive(5, kAliceProfile);
    EXPECT_EQ(profile().getPhotoMemoryFile(), photo);
    // The userid did not change, so the mark that the photo was requested is still set and
    // goGetImage refuses.
    EXPECT_FALSE(profile().goGetImage()) << "no second download";
}

TEST_F(ProfileDataFixture, MembersOfTheWrongTypeReadAsTheReadersGiveAndTheRestIsStillRead)
{
    // A normal profile comes first so that kept values can be told from reset ones. A round count
    // of 10 afterwards, for example, can only come from this message.
    receive(5, kAliceProfile);
    // The fetch_ok member is the text "1" here and still lets the record through. The rest mixes
    // wrong types, numbers out of range and missing members in one message, which shows that one
    // odd member does not stop the reading of the others.
    receive(5, R"({"fetch_ok":"1","gender":["m"],"cmoney":1e30,"mv_point":"12abc","nick":42,"userid":null,)"
               R"("email":{"a":1},"verify":4294967296,"multi_gmoney":"0","game_info":[1,2],"level":-5,)"
               R"("expbar":"7.9","first_login":1,"muid":2.5,"remind_payment_message":null})");
    const ProfileParam& p = profile();
    EXPECT_FALSE(p.getIsMale());
    // 1e30 is far above the 64-bit range and is held at the largest value instead of wrapping.
    EXPECT_EQ(p.getCMoney(), std::numeric_limits<std::int64_t>::max());
    // Text is read as a number up to the first character that does not fit, so "12abc" gives 12.
    EXPECT_EQ(p.getMvPoint(), 12);
    EXPECT_STREQ(p.getNickname(), "42");
    // The null userid reads as empty, which differs from the stored account. The record therefore
    // treats this as another player and resets the photo, and that is why the missing photo_url at
    // the end reads as empty and not as the old address.
    EXPECT_STREQ(p.getAccount(), "");
    EXPECT_STREQ(p.getEmail(), "");
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold. The
    // reader gives 0 here, while the 64-bit balance above is held at its limit.
    EXPECT_EQ(p.getVerifyFlag(), 0) << "beyond the 32-bit range";
    EXPECT_FALSE(p.getIsBlackAccount());
    EXPECT_EQ(p.getTotalRound(), 10) << "game figures stay without an object";
    EXPECT_EQ(p.getLevel(), -5);
    // The text "7.9" gives 7 and not 7.9, because the value is read as a whole number before it
    // becomes a float.
    EXPECT_EQ(p.getExp(), 7.0F);
    EXPECT_TRUE(p.getIsFirstLogin()) << "a number reads as its digits";
    EXPECT_STREQ(p.getMUID(), "") << "a real that is not whole reads as no text";
    EXPECT_STREQ(p.getPurchaseMsg(), "");
    EXPECT_STREQ(p.getPhotoUrl(), "") << "missing, and reset with the new account";
}

TEST_F(ProfileDataFixture, NothingSetsTheFirstLoginBack)
{
    receive(5, kEveryMember);
    ASSERT_TRUE(profile().getIsFirstLogin());
    // This second profile carries first_login "0". The flag stays set, so a "1" turns it on and a
    // later "0" does not turn it off.
    receive(5, kAliceProfile);
    EXPECT_TRUE(profile().getIsFirstLogin());
}

// ---- Game settings --------------------------------------------------------------

std::vector<std::string> regionLines(const ProfileParam& profile)
{
    // The order of the list is kept, so a comparison covers both the contents and the sequence.
    // The names and messages are joined straight into a string, which needs the getters to return
    // an empty text and not null.
    std::vector<std::string> lines;
    for (const RegionParam* r : profile.getAllRegionsArray()) {
        lines.push_back(std::to_string(r->getRoomNo()) + " " + r->getName() + " enter " +
                        std::to_string(r->getEnterMin()) + "-" + std::to_string(r->getEnterMax()) + " bet " +
                        std::to_string(r->getBetMin()) + "-" + std::to_string(r->getBetMax()) + " hot " +
                        std::to_string(r->getHotRating()) + " lv " + std::to_string(r->getLevelMin()) +
                        (r->getIsVip() ? " vip" : "") + " cant " + std::to_string(r->getCantRes()) + " \"" +
                        r->getCantMessage() + "\" \"" + r->getCantValue() + "\"");
    }
    return lines;
}

TEST_F(ProfileDataFixture, RoomsAreNumberedInTheByteOrderOfTheirNames)
{
    // The settings name "b" before "a", yet "a" gets room 1. The numbers come from the sorted
    // names and not from the order in the message.
    receive(68, R"({"game_settings":{"b":{"name":"second"},"a":{"name":"first"}}})");
    const std::vector<RegionParam*> regions = profile().getAllRegionsArray();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0]->getRoomNo(), 1);
    EXPECT_STREQ(regions[0]->getName(), "first");
    EXPECT_EQ(regions[1]->getRoomNo(), 2);
    EXPECT_STREQ(regions[1]->getName(), "second");
}

TEST_F(ProfileDataFixture, GameSettingsReplaceTheRegions)
{
    // This region must be gone after the next message. If settings were added to the list instead
    // of replacing it, a third line would appear.
    receive(68, R"({"game_settings":{"old":{"name":"gone"}}})");
    receive(
        68,
        R"({"game_settings":{"r1_novice":{"enter_min":500,"enter_max":100000,"bet_min":50,"bet_max":1000,)"
        R"("hot_rating":62.0,"lv_min":0,"vip":0,"name":"新手桌"},"r3_high":{"enter_min":50000,)"
        R"("enter_max":5000000,"bet_min":1000,"bet_max":50000,"hot_rating":8.5,"lv_min":10,"vip":1,)"
        R"("name":"高手桌","cannot_sit":{"res":1,"msg":"需要 50,000","res_value":"50000"}}}})");
    // Room numbers and list positions are separate things: r1_novice sorts first and is room 1,
    // but room 2 stands first in the list. Code that needs a certain room must look at its number
    // and not at its index.
    EXPECT_EQ(regionLines(profile()),
              (std::vector<std::string>{
                  "2 高手桌 enter 50000-5000000 bet 1000-50000 hot 8.500000 lv 10 vip cant 1 \"需要 50,000\" "
                  "\"50000\"",
                  "1 新手桌 enter 500-100000 bet 50-1000 hot 62.000000 lv 0 cant 0 \"\" \"\""}));
    EXPECT_TRUE(posted().empty()) << "the lobby reads the regions when it shows them";
}

TEST_F(ProfileDataFixture, RegionValuesOutsideTheirRangeReadAsTheReadersGive)
{
    // In "a", 5000000000 does not fit in 32 bits and reads as 0, the lowest 32-bit number still
    // fits and is kept, 1e300 is held at the largest float, and the text "2" counts as vip. In "b"
    // the value is no object, but the region is still made with initial values and takes number 2.
    // In "c", 1.9 is cut to 1 and an array for cannot_sit is ignored.
    receive(68, R"({"game_settings":{"a":{"enter_max":5000000000,"bet_max":-2147483648,"hot_rating":1e300,)"
                R"("vip":"2","name":null,"cannot_sit":{}},"b":5,"c":{"cannot_sit":[1,2,3],"lv_min":1.9}}})");
    EXPECT_EQ(regionLines(profile()),
              (std::vector<std::string>{"1  enter 0-0 bet 0--2147483648 hot " +
                                            std::to_string(std::numeric_limits<float>::max()) +
                                            " lv 0 vip cant 0 \"\" \"\"",
                                        "2  enter 0-0 bet 0-0 hot 0.000000 lv 0 cant 0 \"\" \"\"",
                                        "3  enter 0-0 bet 0-0 hot 0.000000 lv 1 cant 0 \"\" \"\""}));
}

TEST_F(ProfileDataFixture, UnusableGameSettingsKeepTheRegions)
{
    receive(68, R"({"game_settings":{"a":{"name":"kept"}}})");
    // The nesting sits inside game_settings, so the outer object looks usable and the text can
    // fail only on what it contains.
    const std::string deep = "{\"game_settings\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // An empty game_settings object is in the list too. It does not clear the regions, so the
    // server cannot remove them all by sending an empty set.
    for (const std::string& text :
         {std::string(), std::string("[]"), std::string("{}"), std::string(R"({"game_settings":{}})"),
          std::string(R"({"game_settings":null})"), std::string(R"({"game_settings":[{"name":"x"}]})"),
          std::string(R"({"game_settings":"a"})"), std::string(R"({"game_settings":{"a":)"), deep}) {
        receive(68, text.c_str());
    }
    ASSERT_EQ(profile().getAllRegionsArray().size(), 1u);
    EXPECT_STREQ(profile().getAllRegionsArray()[0]->getName(), "kept");
}

// ---- Money, level up, dialogs -------------------------------------------------------

struct ProfileMessageCase {
    // The later members default to the starting values that the test sets, so a row that leaves
    // them out claims they are unchanged. Rows are filled by position, so a row that sets the
    // scene has to repeat 777, 12 and 300 first.
    const char* name;
    SocketKey key;
    std::string text;
    // The posts are compared in order and in full; an empty list means that the message must post
    // nothing.
    std::vector<std::string> posts;
    /// The money afterwards (it starts at 777), the level (it starts at 12)
    /// and the table's bet limit (it starts at 300).
    std::int64_t money = 777;
    int level = 12;
    std::int64_t limit = 300;
    /// The scene running when the message arrives.
    int scene = scene_tag::kLobby;
};

class ProfileMessage : public ProfileDataFixture, public testing::WithParamInterface<ProfileMessageCase> {};

TEST_P(ProfileMessage, PostsAndChangesWhatItSays)
{
    // The scene, money, level and limit are set before the recorder is cleared, so posts made by
    // the set-up itself do not count against the row.
    runScene(GetParam().scene);
    profile().setCMoney(777);
    profile().setLevel(12);
    data().setLimitBet(300);
    recorder().clear();
    receive(GetParam().key, GetParam().text.c_str());
    EXPECT_EQ(posted(), GetParam().posts);
    EXPECT_EQ(profile().getCMoney(), GetParam().money);
    EXPECT_EQ(profile().getLevel(), GetParam().level);
    EXPECT_EQ(data().getLimitBet(), GetParam().limit);
    EXPECT_TRUE(sent().empty());
}

// These posts go with each text that is not empty, whether or not it holds a number.
const std::vector<std::string> kMoneyPosts{"NotifyRefreshMoney", "NotifyUpdateUIBetChipImage"};

// The text is a bare number and not JSON. Reading takes the leading digits, so "1500 chips" gives
// 1500 and "chips" gives 0, which does overwrite the balance. Twenty nines are more than 64 bits
// can hold and stop at the largest value. Just the empty text leaves 777 in place.
INSTANTIATE_TEST_SUITE_P(
    Money, ProfileMessage,
    testing::Values(ProfileMessageCase{"empty_text_changes_nothing", 66, "", {}},
                    ProfileMessageCase{"balance", 66, "1500", kMoneyPosts, 1500},
                    ProfileMessageCase{"beyond_64_bits", 66, "99999999999999999999", kMoneyPosts,
                                       std::numeric_limits<std::int64_t>::max()},
                    ProfileMessageCase{"negative", 66, "-25", kMoneyPosts, -25},
                    ProfileMessageCase{"leading_number", 66, "1500 chips", kMoneyPosts, 1500},
                    ProfileMessageCase{"no_number", 66, "chips", kMoneyPosts, 0}),
    [](const testing::TestParamInfo<ProfileMessageCase>& test) { return std::string(test.param.name); });

// The limit keeps the low 32 bits, read with their sign. 4294967296 has 32 zero bits there, which
// counts as no limit and leaves 300, while 4294967295 has 32 one bits and becomes -1. The reward
// text shows the level with thousands separators, so 1234 appears as "1,234".
INSTANTIATE_TEST_SUITE_P(
    LevelUp, ProfileMessage,
    testing::Values(
        ProfileMessageCase{"with_limit",
                           69,
                           R"({"level":13,"betlimit":5000})",
                           {"NotifyRefreshLevel", "NotifyShowRewardLayerDelay reward 1 \"\" \"13\" \"\" 1.5"},
                           777,
                           13,
                           5000},
        ProfileMessageCase{
            "no_limit",
            69,
            R"({"level":1234})",
            {"NotifyRefreshLevel", "NotifyShowRewardLayerDelay reward 1 \"\" \"1,234\" \"\" 1.5"},
            777,
            1234},
        ProfileMessageCase{"limit_with_empty_low_bits",
                           69,
                           R"({"level":14,"betlimit":4294967296})",
                           {"NotifyRefreshLevel", "NotifyShowRewardLayerDelay reward 1 \"\" \"14\" \"\" 1.5"},
                           777,
                           14},
        ProfileMessageCase{"limit_low_bits_signed",
                           69,
                           R"({"level":15,"betlimit":4294967295})",
                           {"NotifyRefreshLevel", "NotifyShowRewardLayerDelay reward 1 \"\" \"15\" \"\" 1.5"},
                           777,
                           15,
                           -1},
        ProfileMessageCase{"empty_text", 69, "", {}}, ProfileMessageCase{"array", 69, "[13]", {}},
        ProfileMessageCase{"not_json", 69, "{\"level\":", {}}),
    [](const testing::TestParamInfo<ProfileMessageCase>& test) { return std::string(test.param.name); });

// Key 14 needs a text that is not empty, and a number is read as its digits. Key 65 decodes its
// text, so "+" turns into a space and "%21" into "!". A missing or malformed text, such as "50%",
// still opens the dialog, but an empty one. The notice is shown in the lobby and dropped at the
// table, and a text that is no object does nothing.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ProfileMessage,
    testing::Values(
        ProfileMessageCase{"server_text",
                           14,
                           R"({"text":"Maintenance at 05:00"})",
                           {"NotifyShowLobbyDialog dialog 13 \"Maintenance at 05:00\""}},
        ProfileMessageCase{
            "server_text_number", 14, R"({"text":5})", {"NotifyShowLobbyDialog dialog 13 \"5\""}},
        ProfileMessageCase{"server_text_empty", 14, R"({"text":""})", {}},
        ProfileMessageCase{"server_text_missing", 14, R"({"msg":"x"})", {}},
        ProfileMessageCase{"server_text_not_object", 14, R"(["text"])", {}},
        ProfileMessageCase{"notice_in_lobby",
                           65,
                           R"({"msg":"Keep+your+data+safe%21"})",
                           {"NotifyShowLobbyDialog dialog 14 \"Keep your data safe!\""}},
        ProfileMessageCase{"notice_without_text", 65, R"({})", {"NotifyShowLobbyDialog dialog 14 \"\""}},
        ProfileMessageCase{
            "notice_malformed_escape", 65, R"({"msg":"50%"})", {"NotifyShowLobbyDialog dialog 14 \"\""}},
        ProfileMessageCase{"notice_at_table", 65, R"({"msg":"x"})", {}, 777, 12, 300, scene_tag::kGame},
        ProfileMessageCase{"notice_not_object", 65, "null", {}}),
    [](const testing::TestParamInfo<ProfileMessageCase>& test) { return std::string(test.param.name); });

TEST_F(ProfileDataFixture, LoggedInElsewhereLeavesForTheLoginScreen)
{
    runScene(scene_tag::kLobby);
    // The content plays no part here; the key alone ends the session.
    receive(2, "anything");
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"disconnect_"});
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].text, common("多重登入"));
    // The new scene is looked up after a frame has run, since the director changes the running
    // scene between frames and not at the moment of the request.
    frame();
    auto* scene = dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getTag(), scene_tag::kLogin);
}

// ---- Loading steps ------------------------------------------------------------------

struct StepCase {
    // A row holds the key the host sends, the text to look up in the common table, how far the bar
    // goes as a fraction of 1, and the animation time passed along with it.
    SocketKey key;
    const char* text;
    float percent;
    float aniTime;
};

TEST_F(ProfileDataFixture, EachConnectionPhaseMovesTheLoadingBar)
{
    const std::vector<StepCase> steps{
        {21, "開始連線..", 0.3F, 4.0F},        {22, "載入設定..", 0.4F, 1.0F},
        {23, "伺服器連線..", 0.6F, 0.5F},      {24, "連線到大廳(1/2)..", 0.7F, 0.5F},
        {25, "連線到大廳(2/2)..", 0.8F, 0.5F}, {26, "讀取個人資料..", 0.9F, 0.5F},
        {27, "成功進入大廳..", 1.0F, 0.35F}};
    for (const StepCase& step : steps) {
        // Clearing inside the loop lets each step insist on exactly one post, so a phase that
        // posted twice would fail at its own key.
        recorder().clear();
        receive(step.key, "whatever the host sends");
        ASSERT_EQ(recorder().posts().size(), 1u) << step.key;
        EXPECT_EQ(recorder().posts()[0].name, "NotifyUpdataLoading");
        // The checks read the posted object itself and not its recorded text. The cast also proves
        // that the post carries the loading parameter type.
        auto* param = dynamic_cast<MvAdBigLoadingParam*>(recorder().posts()[0].object.get());
        ASSERT_NE(param, nullptr) << step.key;
        EXPECT_EQ(param->getLoadingString(), common(step.text)) << step.key;
        EXPECT_EQ(param->getLoadingPercent(), step.percent) << step.key;
        EXPECT_EQ(param->getAniTime(), step.aniTime) << step.key;
    }
    recorder().clear();
    // These keys lie before, directly after and well beyond the steps from 21 to 27, so a range
    // check that is too wide would show up as a post.
    for (SocketKey key : {16, 17, 18, 19, 20, 28, 64, 67, 70})
        receive(key, "[1,\"k\"]");
    EXPECT_TRUE(recorder().posts().empty()) << "keys of other objects are ignored";
}

class ProfileLoadingSteps : public loading_test::LoadingFixture {};

// The loading view gives up after 15 s without progress. Five waits of 14 s add up to 70 s, so the
// view lasts only if each phase starts the count again.
TEST_F(ProfileLoadingSteps, TheHostsConnectionPhasesKeepTheLoginFromTimingOut)
{
    registerUsualHost();
    runScene(loading_test::SceneKind::Login);
    CodeUtility::addBigLoadingView(true, false);
    ProfileData* profile = GameGlobal::dataModal->profileData();
    // Without a restart the limit would pass during the second wait, at 15 of its 28 s.
    for (SocketKey key : {22, 23, 24, 25}) {
        advance(14);
        profile->processKeyValue(key, "");
    }
    advance(14);
    EXPECT_EQ(recorder->count("NotifyLoadingTimeout"), 0u);
    ASSERT_NE(overlay(), nullptr);
    // The last phase was 14 s ago, so another 1.1 s makes 15.1 s and passes the limit. This shows
    // that the timeout was put off and not switched off.
    advance(1.1);
    EXPECT_EQ(recorder->count("NotifyLoadingTimeout"), 1u) << "15 s after the last phase";
}

} // namespace
