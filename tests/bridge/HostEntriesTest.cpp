// The host's entry functions: message dispatch, service results, the
// profile's accessors, the posted notifications and the scene switch.
#include "support/GameFixture.h"

#include "HostEntriesTestSupport.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "bridge/HostEntries.h"
#include "bridge/MvDataQueue.h"
#include "bridge/PingData.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/SceneTags.h"
#include "data/AchieveData.h"
#include "data/FriendData.h"
#include "data/GameData.h"
#include "data/InviteData.h"
#include "data/LobbyAction.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/PurchaseData.h"
#include "data/RankListData.h"
#include "data/SettingData.h"
#include "data/ShopData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/UserDefault.h"
#include "login/LoginChangeURLLayer.h"
#include "login/LoginScene.h"
#include "toolkit/MemoryFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using host_entry::MessageReceiver;
using host_entry_test::kNoObject;
using host_entry_test::NotificationLog;
using host_entry_test::Posted;
using host_entry_test::RecordingTarget;
using testing_support::GameFixture;

/// Every name an entry below posts, plus the empty name a null one becomes.
const std::vector<std::string> kPostedNames{
    "SessionStatusDone", "NotifyPurchaseGoQucikPlay", "NotifyDateChange",  "NotifyCountryChange",
    "NotifySMSDone",     "NotifyWebViewAction",       "NotifyBringInDone", ""};

// Gives each test a freshly built registry and an empty record of calls. Suites that need the
// registry derive from this class, while HostEntryBeforeStartUp derives from GameFixture directly,
// because it needs the registry to be absent.
class HostEntries : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        GameGlobal::initDataModal();
        // Cleared after the registry is built, so that calls recorded during the set-up do not
        // count in a test.
        standIns().clear();
    }
    void TearDown() override
    {
        standIns().clear();
        GameFixture::TearDown();
    }

    // Dereferences the shared pointer unchecked, so it may be used only after SetUp has run
    // initDataModal. That is why the case tables below hold functions and not objects.
    DataModal& registry() { return *GameGlobal::dataModal; }
    ProfileData& profile() { return *registry().profileData(); }
};

// --- Message dispatch ---------------------------------------------------------

TEST(HostEntryReceiverNames, EveryExportNameMapsToItsReceiverAndBack)
{
    // The size is written out: a thirteenth entry would not compile, but a missing one would be
    // filled with the enumerator of value zero and go unnoticed. Keep the number and the list in
    // step.
    const std::array<MessageReceiver, 12> all{
        MessageReceiver::ProfileData,  MessageReceiver::LobbyInfo,   MessageReceiver::LobbyAction,
        MessageReceiver::InviteData,   MessageReceiver::SettingData, MessageReceiver::PurchaseData,
        MessageReceiver::AchieveData,  MessageReceiver::ShopData,    MessageReceiver::GameData,
        MessageReceiver::RankListData, MessageReceiver::FriendData,  MessageReceiver::DesktopData};
    for (MessageReceiver receiver : all) {
        const char* name = host_entry::receiverName(receiver);
        // receiverNamed gives an optional, and an empty one compares unequal to any receiver, so
        // an unknown name fails here without a separate check.
        EXPECT_EQ(host_entry::receiverNamed(name), receiver) << name;
    }
    // The round trip above would also pass if a name were misspelt the same way in both
    // directions, so two spellings are pinned as literals.
    EXPECT_STREQ(host_entry::receiverName(MessageReceiver::GameData), "GameData");
    EXPECT_STREQ(host_entry::receiverName(MessageReceiver::DesktopData), "DesktopData");
    // Near misses of real names: another case, a trailing blank and a shortened name. The match
    // must be exact.
    for (const char* unknown : {"", "gameData", "GameData ", "Desktop", "MotionData", "PingData"}) {
        EXPECT_FALSE(host_entry::receiverNamed(unknown).has_value()) << '"' << unknown << '"';
    }
}

// One receiver and the object its messages must reach. The expected object is given as a function
// of the registry, because the cases are created before any test has built one. The name becomes
// the test's suffix.
struct DispatchCase {
    const char* name;
    MessageReceiver receiver;
    /// The registry's object that must receive the message; null for nobody.
    std::function<SocketMessageHandler*(DataModal&)> expected;
};

class HostEntryDispatch : public HostEntries, public ::testing::WithParamInterface<DispatchCase> {};

// Compares handler addresses, so a different object of the same type would fail. The two messages
// that follow have no expectation of their own: the test shows only that a receiver, or nobody in
// the case of DesktopData, takes an empty list and a null text without crashing.
TEST_P(HostEntryDispatch, ReachesTheRegistrysObjectOfThatName)
{
    const DispatchCase& c = GetParam();
    EXPECT_EQ(host_entry::messageHandlerFor(c.receiver), c.expected(registry()));
    host_entry::processKeyValue(c.receiver, 151, "[]");
    host_entry::processKeyValue(c.receiver, 151, nullptr);
}

// Turns a registry getter into the function type of DispatchCase. The lambda names its return type
// so that the pointer to the concrete class converts to SocketMessageHandler*. This conversion
// needs the complete class, hence the data headers included above.
template <class Data>
std::function<SocketMessageHandler*(DataModal&)> member(Data* (DataModal::*getter)() const)
{
    return [getter](DataModal& modal) -> SocketMessageHandler* { return (modal.*getter)(); };
}

// DesktopData is a valid receiver name with no object behind it, so its case expects a null
// handler instead of a getter's result.
INSTANTIATE_TEST_SUITE_P(
    Receivers, HostEntryDispatch,
    ::testing::Values(
        DispatchCase{"ProfileData", MessageReceiver::ProfileData, member(&DataModal::profileData)},
        DispatchCase{"LobbyInfo", MessageReceiver::LobbyInfo, member(&DataModal::lobbyInfo)},
        DispatchCase{"LobbyAction", MessageReceiver::LobbyAction, member(&DataModal::lobbyAction)},
        DispatchCase{"InviteData", MessageReceiver::InviteData, member(&DataModal::inviteData)},
        DispatchCase{"SettingData", MessageReceiver::SettingData, member(&DataModal::settingData)},
        DispatchCase{"PurchaseData", MessageReceiver::PurchaseData, member(&DataModal::purchaseData)},
        DispatchCase{"AchieveData", MessageReceiver::AchieveData, member(&DataModal::achieveData)},
        DispatchCase{"ShopData", MessageReceiver::ShopData, member(&DataModal::shopData)},
        DispatchCase{"GameData", MessageReceiver::GameData, member(&DataModal::gameData)},
        DispatchCase{"RankListData", MessageReceiver::RankListData, member(&DataModal::rankListData)},
        DispatchCase{"FriendData", MessageReceiver::FriendData, member(&DataModal::friendData)},
        DispatchCase{"DesktopData", MessageReceiver::DesktopData,
                     [](DataModal&) -> SocketMessageHandler* { return nullptr; }}),
    [](const ::testing::TestParamInfo<DispatchCase>& test) { return std::string(test.param.name); });

TEST_F(HostEntries, TableMessagesInTheBackgroundLandInTheTablesReplayQueue)
{
    // The table's queue must be in the background before the messages arrive, since the test is
    // about messages being stored, not handled at once.
    host_entry::postNotificationMessage("NotifyGameEnterBackground");
    host_entry::processKeyValue(MessageReceiver::GameData, 82, "0 15");
    // The same key and text go to two other receivers. If the queue chose by key and not by
    // receiver, it would hold four messages instead of two.
    host_entry::processKeyValue(MessageReceiver::ProfileData, 82, "0 15");
    host_entry::processKeyValue(MessageReceiver::DesktopData, 82, "0 15");
    host_entry::processKeyValue(MessageReceiver::GameData, 84, nullptr);

    const auto& stored = registry().gameData()->getDataQueue()->getStoredMessages();
    // Stops the test when the count is wrong, because the lines below index the first two
    // elements.
    ASSERT_EQ(stored.size(), 2u) << "only the table's own entry reaches its queue";
    EXPECT_EQ(stored[0].key, 82);
    EXPECT_EQ(stored[0].text, "0 15");
    EXPECT_EQ(stored[1].key, 84);
    EXPECT_EQ(stored[1].text, "");

    host_entry::postNotificationMessage("NotifyGameEnterForeground");
    // Coming to the foreground is not checked at once: time is advanced by 1.0 first, and only
    // then must the queue be empty and out of its background state.
    advance(1.0);
    EXPECT_TRUE(registry().gameData()->getDataQueue()->getStoredMessages().empty());
    EXPECT_FALSE(registry().gameData()->getDataQueue()->isInBackground());
}

// --- Service results ----------------------------------------------------------

struct ResultCase {
    const char* name;
    // Called inside the test body, when the targets are already set. Calling the entry while the
    // table is being built would reach no registry.
    std::function<void()> call;
    std::vector<std::string> events;
};

class HostEntryResults : public HostEntries, public ::testing::WithParamInterface<ResultCase> {};

// One target is given to all three services, and the word in front of each recorded event tells
// which callback was used. Comparing the whole list also catches an entry that reports twice or
// through a second callback.
TEST_P(HostEntryResults, ReachTheServicesTarget)
{
    RecordingTarget target;
    registry().dataProcess()->setTarget(&target);
    registry().getHost()->setTarget(&target);
    registry().pingData()->setTarget(&target);
    GetParam().call();
    EXPECT_EQ(target.events, GetParam().events);
    // The target is a local object, so the services must let go of it before the test returns. The
    // check above is an EXPECT and not an ASSERT, so these lines run after a mismatch too.
    registry().dataProcess()->setTarget(nullptr);
    registry().getHost()->setTarget(nullptr);
    registry().pingData()->setTarget(nullptr);
}

// A null result reaches the target as an empty text, which leaves only the prefix, as in "socket
// ". The three ping entries take no text, and their events are recorded with "<null>".
INSTANTIATE_TEST_SUITE_P(
    Entries, HostEntryResults,
    ::testing::Values(
        ResultCase{"socket_result",
                   [] { host_entry::notifyTargetSocketResult("disconnect"); },
                   {"socket disconnect"}},
        ResultCase{"null_socket_result", [] { host_entry::notifyTargetSocketResult(nullptr); }, {"socket "}},
        ResultCase{"login_result",
                   [] { host_entry::notifyTargetLoginResult("Socket_Done"); },
                   {"login Socket_Done"}},
        ResultCase{"null_login_result", [] { host_entry::notifyTargetLoginResult(nullptr); }, {"login "}},
        ResultCase{"network", [] { host_entry::pingUpdateNetwork(); }, {"network <null>"}},
        ResultCase{"lag", [] { host_entry::pingUpdateLag(); }, {"lag <null>"}},
        ResultCase{"timeout", [] { host_entry::pingUpdateTimeout(); }, {"timeout <null>"}}),
    [](const ::testing::TestParamInfo<ResultCase>& test) { return std::string(test.param.name); });

// A social login has two outcomes: an event for the target, or a waiting flag on the profile. Both
// flags are listed in each case, so setting the other network's flag fails.
struct SocialLoginCase {
    const char* name;
    void (*call)();
    bool appOpened;
    std::vector<std::string> events;
    bool facebookWaiting;
    bool twitterWaiting;
};

class HostEntrySocialLogin : public HostEntries, public ::testing::WithParamInterface<SocialLoginCase> {};

TEST_P(HostEntrySocialLogin, ReportsAtOnceOnlyWhenTheAppIsOpen)
{
    const SocialLoginCase& c = GetParam();
    RecordingTarget scene;
    registry().dataProcess()->setTarget(&scene);
    // The opened state has to be set before the entry is called, because the entry decides by it.
    // With the app open the event is sent and no flag stays set; otherwise there is no event and
    // the login is left waiting.
    if (c.appOpened) profile().setOpenApp();
    c.call();
    EXPECT_EQ(scene.events, c.events);
    EXPECT_EQ(profile().getFacebookLoginWaiting(), c.facebookWaiting);
    EXPECT_EQ(profile().getTwitterLoginWaiting(), c.twitterWaiting);
    registry().dataProcess()->setTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostEntrySocialLogin,
    ::testing::Values(
        SocialLoginCase{
            "facebook_open", host_entry::facebookDidLogin, true, {"socket FBLogin"}, false, false},
        SocialLoginCase{"facebook_not_open", host_entry::facebookDidLogin, false, {}, true, false},
        SocialLoginCase{"twitter_open", host_entry::twitterDidLogin, true, {"socket TWLogin"}, false, false},
        SocialLoginCase{"twitter_not_open", host_entry::twitterDidLogin, false, {}, false, true}),
    [](const ::testing::TestParamInfo<SocialLoginCase>& test) { return std::string(test.param.name); });

TEST_F(HostEntries, TheChangedUrlComesFromTheZonePicker)
{
    // The server lists are static and outlive a test. They are reset here so that an earlier
    // choice of zone has no effect, and again at the end so that zone 1 does not leak into later
    // tests.
    LoginChangeURLLayer::resetServerLists();
    const std::string url = "https://" + LoginChangeURLLayer::getProductionHostNames().at(0) + "/login?";
    EXPECT_EQ(host_entry::getChangeUrl(url.c_str()), url) << "production";
    EXPECT_EQ(host_entry::getChangeUrl(nullptr), "");
    engine::RefPtr<LoginChangeURLLayer> picker(LoginChangeURLLayer::create());
    picker->selectZone(1);
    EXPECT_EQ(host_entry::getChangeUrl(url.c_str()), LoginChangeURLLayer::getChangeURL(url.c_str()));
    // The line above compares two results of the same rule and would pass if neither changed the
    // address. This one proves that choosing zone 1 has an effect.
    EXPECT_NE(host_entry::getChangeUrl(url.c_str()), url) << "a test zone";
    LoginChangeURLLayer::resetServerLists();
}

TEST_F(HostEntries, TheHostSetsTheAutoLoginPermission)
{
    host_entry::setIsEnableAutoLogin(0);
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 0);
    // The two setters take similar numbers. Passing 1 after the 0 above shows that the refresh
    // request does not write the auto-login permission by mistake.
    host_entry::setNeedRefreshLobby(1);
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 0);
}

// --- Scenes -------------------------------------------------------------------

struct SceneCase {
    const char* name;
    // The scene is made when the test asks for it, after the fixture's set-up, and not while the
    // table is built.
    std::function<engine::Scene*()> make;
    /// Forced switches the running login scene records; -1 when it is another scene.
    int loginSwitches;
};

class HostEntrySwitchToLobby : public HostEntries, public ::testing::WithParamInterface<SceneCase> {};

// Makes a plain scene that carries only a tag. It lets the table tell a scene that merely has the
// login tag from a real LoginScene.
engine::Scene* taggedScene(int tag)
{
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(tag);
    return scene;
}

TEST_P(HostEntrySwitchToLobby, ActsOnlyWhileTheLoginSceneRuns)
{
    const SceneCase& c = GetParam();
    engine::Director::getInstance()->runWithScene(c.make());
    // A frame passes before the entry is called, so that the scene given to the director is the
    // running one.
    frame();
    host_entry::switchToLobbyScene();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Zero and -1 mean different things: with 0 the running scene must still be a LoginScene that
    // was not asked to switch, while with -1 it must not be a LoginScene at all.
    if (c.loginSwitches >= 0) {
        auto* login = dynamic_cast<LoginScene*>(running);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(standIns().count(login, "forceSwitchToLobbyScene"), c.loginSwitches);
    } else {
        EXPECT_EQ(dynamic_cast<LoginScene*>(running), nullptr);
    }
}

// The last two cases separate type from tag. A plain scene with the login tag is left alone, and
// so is a LoginScene tagged as the lobby, so the switch needs both the class and the tag to fit.
INSTANTIATE_TEST_SUITE_P(
    Scenes, HostEntrySwitchToLobby,
    ::testing::Values(SceneCase{"login", [] { return static_cast<engine::Scene*>(LoginScene::scene()); }, 1},
                      SceneCase{"lobby", [] { return taggedScene(scene_tag::kLobby); }, -1},
                      SceneCase{"table", [] { return taggedScene(scene_tag::kGame); }, -1},
                      SceneCase{"splash", [] { return taggedScene(scene_tag::kLaunch); }, -1},
                      SceneCase{"other_scene_with_the_login_tag",
                                [] { return taggedScene(scene_tag::kLogin); }, -1},
                      SceneCase{"login_scene_retagged",
                                [] {
                                    LoginScene* scene = LoginScene::scene();
                                    scene->setTag(scene_tag::kLobby);
                                    return static_cast<engine::Scene*>(scene);
                                },
                                0}),
    [](const ::testing::TestParamInfo<SceneCase>& test) { return std::string(test.param.name); });

TEST_F(HostEntries, SwitchingWithoutARunningSceneDoesNothing)
{
    // No scene was ever run here, so the entry meets a null running scene. It must neither crash
    // nor start a scene.
    host_entry::switchToLobbyScene();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(HostEntries, ExitingEndsTheMainLoop)
{
    engine::Director::getInstance()->runWithScene(LoginScene::scene());
    frame();
    host_entry::exitGame();
    // The end is checked only after another frame, so the test does not demand that exitGame stops
    // the loop within the call itself.
    frame();
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

// --- The profile --------------------------------------------------------------

TEST_F(HostEntries, SettingTheMoneyAnnouncesTheRefreshedProfile)
{
    NotificationLog log(kPostedNames);
    std::int64_t moneyWhenAnnounced = 0;
    // The observer reads the money at the moment of the announcement. If the entry announced first
    // and stored afterwards, it would see the old amount, although the final value would still be
    // right.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](engine::RefCounted*) { moneyWhenAnnounced = profile().getProfileParam()->getCMoney(); },
        "SessionStatusDone");

    // The amount is far above the 32-bit limit of about 4.29 billion, so a narrowing anywhere on
    // the way would change it.
    host_entry::setCMoney(9'876'543'210'123);

    EXPECT_EQ(profile().getProfileParam()->getCMoney(), 9'876'543'210'123);
    EXPECT_EQ(moneyWhenAnnounced, 9'876'543'210'123) << "the money is set before the announcement";
    EXPECT_EQ(log.posts(), (std::vector<Posted>{{"SessionStatusDone", kNoObject}}));
    // The observer's lambda refers to a local variable, so it must be removed before the test
    // returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(HostEntries, TheHostReadsTheAccountAndReadsAndWritesTheSessionKey)
{
    EXPECT_EQ(host_entry::getAccount(), "");
    EXPECT_EQ(host_entry::getSessionKey(), "");
    profile().getProfileParam()->setAccount("guest@an1234");
    host_entry::setSessionKey("a1b2c3");
    EXPECT_EQ(host_entry::getAccount(), "guest@an1234");
    EXPECT_EQ(host_entry::getSessionKey(), "a1b2c3");
    // Read from the profile as well, because a setter and getter of the entries that shared some
    // other store would agree with each other and still miss the profile.
    EXPECT_EQ(profile().getSessionKey(), "a1b2c3");
    // A null key clears the stored one; it does not leave "a1b2c3" in place.
    host_entry::setSessionKey(nullptr);
    EXPECT_EQ(host_entry::getSessionKey(), "");
}

TEST_F(HostEntries, TheOldFacebookSessionKeyComesFromTheUserDefaults)
{
    EXPECT_EQ(host_entry::getFaceBookOldSessionKey(), "") << "absent";
    engine::UserDefault::getInstance()->setStringForKey("FacebookLastOldSessionKey", "EAAB-old");
    EXPECT_EQ(host_entry::getFaceBookOldSessionKey(), "EAAB-old");
}

// A picked photo given as a pointer and a length. The announcements are counted separately from
// the bytes, because an empty picture and a refused one both leave no bytes.
struct PhotoCase {
    const char* name;
    bool withData;
    int length;
    /// How many times the profile announced a photo.
    std::size_t deliveries;
    /// The photo's bytes; empty when it holds none.
    std::vector<unsigned char> bytes;
};

class HostEntryPickedPhoto : public HostEntries, public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(HostEntryPickedPhoto, ReachesTheProfileRecordAsACopy)
{
    const PhotoCase& c = GetParam();
    NotificationLog log({"GetProfileImageDone"});
    const std::array<std::uint8_t, 4> jpeg{0xff, 0xd8, 0xff, 0xe0};
    // The length is passed apart from the array, so it can be shorter than the four bytes, zero or
    // negative, and the pointer can be null while the length is still 4.
    host_entry::setPlayerPhotoImageData(c.withData ? jpeg.data() : nullptr, c.length);
    EXPECT_EQ(log.posts().size(), c.deliveries);
    const MemoryFile* photo = profile().getProfileParam()->getPhotoMemoryFile();
    // A missing file and a file of length zero both become an empty vector here. Only the number
    // of deliveries above tells them apart.
    const std::vector<unsigned char> held =
        photo ? std::vector<unsigned char>(photo->getData(), photo->getData() + photo->getFileLength())
              : std::vector<unsigned char>{};
    EXPECT_EQ(held, c.bytes);
}

// A length of 2 keeps the first two of the four bytes. Length 0 with data is still delivered once,
// as an empty picture, while null data or a length of -1 is not announced at all.
INSTANTIATE_TEST_SUITE_P(Cases, HostEntryPickedPhoto,
                         ::testing::Values(PhotoCase{"whole_picture", true, 4, 1, {0xff, 0xd8, 0xff, 0xe0}},
                                           PhotoCase{"first_bytes", true, 2, 1, {0xff, 0xd8}},
                                           PhotoCase{"empty_picture", true, 0, 1, {}},
                                           PhotoCase{"no_data", false, 4, 0, {}},
                                           PhotoCase{"negative_length", true, -1, 0, {}}),
                         [](const ::testing::TestParamInfo<PhotoCase>& test) {
                             return std::string(test.param.name);
                         });

// --- Notifications the host posts ---------------------------------------------

struct PostCase {
    const char* name;
    std::function<void()> call;
    std::vector<Posted> posts;
};

class HostEntryPosts : public HostEntries, public ::testing::WithParamInterface<PostCase> {};

// Exact only for the names in kPostedNames, which are the ones the log listens to. An entry that
// posts a new name needs that name added there, or its post stays unseen.
TEST_P(HostEntryPosts, PostExactlyTheseNotifications)
{
    NotificationLog log(kPostedNames);
    GetParam().call();
    EXPECT_EQ(log.posts(), GetParam().posts);
}

// Null is treated differently by entry. A null name is posted as the empty name and a null date as
// an empty text, but postNotificationMessageWithValue posts nothing for a null or empty value.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostEntryPosts,
    ::testing::Values(
        PostCase{"name_only",
                 [] { host_entry::postNotificationMessage("NotifyWebViewAction"); },
                 {{"NotifyWebViewAction", kNoObject}}},
        PostCase{"null_name", [] { host_entry::postNotificationMessage(nullptr); }, {{"", kNoObject}}},
        PostCase{"with_value",
                 [] { host_entry::postNotificationMessageWithValue("NotifyBringInDone", "5000"); },
                 {{"NotifyBringInDone", "5000"}}},
        PostCase{
            "empty_value", [] { host_entry::postNotificationMessageWithValue("NotifyBringInDone", ""); }, {}},
        PostCase{"null_value",
                 [] { host_entry::postNotificationMessageWithValue("NotifyBringInDone", nullptr); },
                 {}},
        PostCase{"quick_play", [] { host_entry::goQuickPlay(); }, {{"NotifyPurchaseGoQucikPlay", kNoObject}}},
        PostCase{
            "date", [] { host_entry::datePickerChange("1990-04-01"); }, {{"NotifyDateChange", "1990-04-01"}}},
        PostCase{"null_date", [] { host_entry::datePickerChange(nullptr); }, {{"NotifyDateChange", ""}}},
        PostCase{"country", [] { host_entry::countryChange("TW"); }, {{"NotifyCountryChange", "TW"}}},
        PostCase{"sms_code", [] { host_entry::getVerifySMS("482913"); }, {{"NotifySMSDone", "482913"}}}),
    [](const ::testing::TestParamInfo<PostCase>& test) { return std::string(test.param.name); });

// --- Before start-up ----------------------------------------------------------

/// A record with a transfer pending, as the host would complete it.
struct PendingRecord : engine::RefCounted, TargetNotifier {
    // Both callbacks raise the same counter, so a single check for zero covers reads and writes.
    int completions = 0;
    void notifyFileReadDone(unsigned char*, unsigned int, void*) override { ++completions; }
    void notifyFileWriteDone(void*) override { ++completions; }
};

// Each entry is wrapped to the same signature, although only the two completion cases use the
// addresses. They arrive as integers, the form in which the completion entries take them.
struct EarlyCase {
    const char* name;
    /// Calls the entry; returns its text result ("" for entries without one).
    std::function<std::string(std::int64_t notifier, std::int64_t owner)> call;
};

// Derives from GameFixture and not from HostEntries, so nothing has built the registry when an
// entry is called.
class HostEntryBeforeStartUp : public GameFixture, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(HostEntryBeforeStartUp, DoesNothing)
{
    // The precondition of the whole suite. With a registry present the checks below would test
    // something else, so the test stops here.
    ASSERT_EQ(GameGlobal::dataModal, nullptr);
    standIns().clear();
    // The stored key gives getFaceBookOldSessionKey something to find. Its empty result then shows
    // that it returned nothing before start-up, not that nothing was there.
    engine::UserDefault::getInstance()->setStringForKey("FacebookLastOldSessionKey", "EAAB-old");
    // A login scene is running, the one condition under which switchToLobbyScene acts, so the
    // count of zero below is due to the missing registry.
    engine::Director::getInstance()->runWithScene(LoginScene::scene());
    auto* record = engine::makeAutoreleased<PendingRecord>();
    record->retain(); // held by this test
    record->retain(); // the pending request
    // Lets the scene start and the autoreleased reference go, which leaves the two retained ones
    // that the count below expects.
    frame();
    NotificationLog log(kPostedNames);

    // The record has two base classes, and their parts lie at different addresses. Each is
    // therefore cast to its own base before its address is taken; passing the same number twice
    // would make one of them point at the wrong part.
    const std::string result =
        GetParam().call(host_entry_test::addressOf(static_cast<TargetNotifier*>(record)),
                        host_entry_test::addressOf(static_cast<engine::RefCounted*>(record)));

    EXPECT_EQ(result, "");
    EXPECT_TRUE(log.posts().empty());
    EXPECT_EQ(record->completions, 0);
    // Both references must remain: a completion before start-up neither calls the record nor drops
    // the reference of its pending request.
    EXPECT_EQ(record->refCount(), 2u);
    EXPECT_EQ(GameGlobal::IsEnableAutoLogin, 1);
    auto* login = dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(standIns().count(login, "forceSwitchToLobbyScene"), 0);
    // exitGame shows its effect after a frame, as in ExitingEndsTheMainLoop, so one must pass
    // before the director is asked.
    frame();
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    // One release for each retain above; the record is gone after the second.
    record->release();
    record->release();
}

using Addresses = std::int64_t;

// The text result for entries that return nothing, so that they meet the same check for "" as the
// getters.
std::string none()
{
    return {};
}

// Arguments are chosen so that a call that took effect would show where the test can see it. A new
// host entry needs a case here too, with input that it would act on after start-up.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostEntryBeforeStartUp,
    ::testing::Values(
        EarlyCase{"processKeyValue",
                  [](Addresses, Addresses) {
                      host_entry::processKeyValue(MessageReceiver::GameData, 82, "0 15");
                      return none();
                  }},
        EarlyCase{"socket_result",
                  [](Addresses, Addresses) {
                      host_entry::notifyTargetSocketResult("disconnect");
                      return none();
                  }},
        EarlyCase{"login_result",
                  [](Addresses, Addresses) {
                      host_entry::notifyTargetLoginResult("fail");
                      return none();
                  }},
        EarlyCase{"change_url",
                  [](Addresses, Addresses) { return host_entry::getChangeUrl("https://game.example/"); }},
        EarlyCase{"ping_network",
                  [](Addresses, Addresses) {
                      host_entry::pingUpdateNetwork();
                      return none();
                  }},
        EarlyCase{"ping_lag",
                  [](Addresses, Addresses) {
                      host_entry::pingUpdateLag();
                      return none();
                  }},
        EarlyCase{"ping_timeout",
                  [](Addresses, Addresses) {
                      host_entry::pingUpdateTimeout();
                      return none();
                  }},
        EarlyCase{"facebook_login",
                  [](Addresses, Addresses) {
                      host_entry::facebookDidLogin();
                      return none();
                  }},
        EarlyCase{"twitter_login",
                  [](Addresses, Addresses) {
                      host_entry::twitterDidLogin();
                      return none();
                  }},
        EarlyCase{"read_completion",
                  [](Addresses notifier, Addresses owner) {
                      // The entry gets two real bytes, so an empty body cannot be the reason why
                      // the record is not completed.
                      const std::uint8_t body[2] = {1, 2};
                      host_entry::notifyReadFileFromHttpURL(body, 2, notifier, owner);
                      return none();
                  }},
        EarlyCase{"write_completion",
                  [](Addresses notifier, Addresses owner) {
                      host_entry::notifyWriteFileFromHttpURL(true, notifier, owner);
                      return none();
                  }},
        EarlyCase{"auto_login",
                  [](Addresses, Addresses) {
                      // Passes 0 because the test expects the permission still to be 1 afterwards;
                      // passing 1 would prove nothing.
                      host_entry::setIsEnableAutoLogin(0);
                      return none();
                  }},
        EarlyCase{"refresh_lobby",
                  [](Addresses, Addresses) {
                      host_entry::setNeedRefreshLobby(1);
                      return none();
                  }},
        EarlyCase{"switch_to_lobby",
                  [](Addresses, Addresses) {
                      host_entry::switchToLobbyScene();
                      return none();
                  }},
        EarlyCase{"exit_game",
                  [](Addresses, Addresses) {
                      host_entry::exitGame();
                      return none();
                  }},
        EarlyCase{"set_money",
                  [](Addresses, Addresses) {
                      host_entry::setCMoney(100);
                      return none();
                  }},
        EarlyCase{"quick_play",
                  [](Addresses, Addresses) {
                      host_entry::goQuickPlay();
                      return none();
                  }},
        EarlyCase{"account", [](Addresses, Addresses) { return host_entry::getAccount(); }},
        EarlyCase{"session_key", [](Addresses, Addresses) { return host_entry::getSessionKey(); }},
        EarlyCase{"set_session_key",
                  [](Addresses, Addresses) {
                      host_entry::setSessionKey("k");
                      return none();
                  }},
        EarlyCase{"old_session_key",
                  [](Addresses, Addresses) { return host_entry::getFaceBookOldSessionKey(); }},
        EarlyCase{"photo",
                  [](Addresses, Addresses) {
                      const std::uint8_t body[2] = {1, 2};
                      // Real data with a fitting length, since null data is ignored even when a
                      // registry exists.
                      host_entry::setPlayerPhotoImageData(body, 2);
                      return none();
                  }},
        EarlyCase{"post",
                  [](Addresses, Addresses) {
                      host_entry::postNotificationMessage("NotifyWebViewAction");
                      return none();
                  }},
        EarlyCase{"post_value",
                  [](Addresses, Addresses) {
                      // The value is not empty on purpose: an empty one is never posted, so the
                      // case would pass for the wrong reason.
                      host_entry::postNotificationMessageWithValue("NotifyBringInDone", "1");
                      return none();
                  }},
        EarlyCase{"date",
                  [](Addresses, Addresses) {
                      host_entry::datePickerChange("1990-04-01");
                      return none();
                  }},
        EarlyCase{"country",
                  [](Addresses, Addresses) {
                      host_entry::countryChange("TW");
                      return none();
                  }},
        EarlyCase{"sms",
                  [](Addresses, Addresses) {
                      // Its notification, "NotifySMSDone", is among the names the log listens to,
                      // so a post made too early would be caught.
                      host_entry::getVerifySMS("1234");
                      return none();
                  }}),
    [](const ::testing::TestParamInfo<EarlyCase>& test) { return std::string(test.param.name); });

} // namespace
