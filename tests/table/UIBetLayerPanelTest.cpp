// The betting panel's life on the table: what it sends and posts for each notification and on confirming, its
// slides in and out on the manual clock, and the first visit's automatic bet.
#include "UIBetLayerFixture.h"

#include "engine/render/Label.h"
#include "table/ChipsLayer.h"
#include "table/GameScene.h"
#include "table/PlayersLayer.h"
#include "toolkit/LocalizedString.h"

#include <filesystem>
#include <utility>

namespace ui_bet_layer_test {

using table_art_test::CaseName;
using test_support::PrintTo;

// The object defaults to null, so the plain close, reset and default notifications go out without
// a payload; the center is the shared one the panel observes.
void postBetPanelNotification(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

// ---- Notifications that set the amount ----

struct AmountNotificationCase {
    // Becomes the test's name through CaseName, so it has to be unique within the suite and made
    // of characters gtest accepts.
    const char* name;
    const char* notification;
    /// The amount chosen before the notification.
    std::int64_t before;
    // Checked against both the panel's amount and the text of its label.
    std::int64_t after;
    // The lines that the notification alone adds, in order; an empty list means the server must
    // hear nothing.
    std::vector<std::string> sent;
};

class UIBetLayerAmountNotification : public UIBetLayerFixture,
                                     public ::testing::WithParamInterface<AmountNotificationCase> {};

// Brings the panel to a known amount by touches, posts the notification and compares only what
// came after it.
TEST_P(UIBetLayerAmountNotification, SetsTheAmountAndTellsTheServer)
{
    const AmountNotificationCase& row = GetParam();
    UIBetLayer& panel = openPanel(Room{.small = 200});
    // The panel opens with the small step already chosen, so it is emptied first; otherwise the
    // taps below would count up from 200.
    panel.menuCleanTouched();
    // Each tap adds the small step of 200, so 1000 takes five taps and 0 takes none. A starting
    // amount that is no multiple of 200 would be overshot and stop the test at the assertion.
    for (std::int64_t amount = 0; amount < row.before; amount += 200)
        panel.menuLeftChipTouched();
    ASSERT_EQ(panel.getBetMoney(), row.before);
    // Taken after the clean and the chip taps, so that whatever they sent stays out of the
    // comparison.
    const std::size_t sentBefore = sentLines().size();

    postBetPanelNotification(row.notification);
    EXPECT_EQ(panel.getBetMoney(), row.after);
    EXPECT_EQ(panel.getAmountLabel()->getString(), MoneyUtility::getCurrencyString(row.after));
    // One copy is kept because the range below needs both of its iterators from the same vector.
    const std::vector<std::string> sent = sentLines();
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()),
              row.sent);
}

// The default notification starts from 1000, tells the server 0 and ends with 200 on the panel:
// the withdrawal is sent, the newly picked small step is not. Sending the default amount leaves
// the choice at 1000 and, with nothing chosen, sends no line at all, not even a zero.
INSTANTIATE_TEST_SUITE_P(
    Notifications, UIBetLayerAmountNotification,
    ::testing::Values(
        AmountNotificationCase{
            "DefaultWithdrawsAndPicksTheSmallStep", "NotifySetDefaultMoney", 1000, 200, {"ST_HD set_bet 0"}},
        AmountNotificationCase{
            "ResetWithdrawsAndClears", "NotifyResetBetMoney", 1000, 0, {"ST_HD set_bet 0"}},
        AmountNotificationCase{
            "BetDefaultSendsTheAmount", "NotifyBetDefaultMoney", 1000, 1000, {"ST_HD set_bet 1000"}},
        AmountNotificationCase{"BetDefaultSendsNothingForNoAmount", "NotifyBetDefaultMoney", 0, 0, {}}),
    CaseName{});

// ---- Confirming ----

struct ConfirmCase {
    const char* name;
    std::int64_t money;
    std::int64_t amount;
    // The last line expected on the wire; earlier lines are not compared.
    const char* sent;
    /// The keys of the warnings' texts.
    std::vector<std::string> boxes;
};

class UIBetLayerConfirm : public UIBetLayerFixture, public ::testing::WithParamInterface<ConfirmCase> {};

// Confirming sends the amount whatever the warnings say, posts the close once and shows at most
// one message box in these cases.
TEST_P(UIBetLayerConfirm, SendsTheAmountClosesAndWarns)
{
    const ConfirmCase& row = GetParam();
    // The small step doubles as the amount under test, since the panel opens with it chosen; no
    // chip has to be tapped.
    UIBetLayer& panel = openPanel(Room{.small = row.amount, .money = 100000});
    // Lowered only now, so that the panel is built for a user with 100000 and the confirmation
    // alone meets the smaller sum.
    profile().setCMoney(row.money);
    ASSERT_EQ(panel.getBetMoney(), row.amount);

    panel.menuConfirmTouched();
    // back() on an empty vector is undefined, so the test has to stop here if nothing was sent.
    ASSERT_FALSE(sentLines().empty());
    EXPECT_EQ(sentLines().back(), row.sent);
    EXPECT_EQ(posts().count("NotifyCloseUIBetLayer"), 1u);
    std::vector<std::string> warnings;
    // The expected texts come from the string table too, so rewording an entry there does not
    // break the test.
    for (const std::string& key : row.boxes)
        warnings.emplace_back(LocalizedStringFromTable(key, "gameString"));
    EXPECT_EQ(messageBoxTexts(), warnings);
    // The posted close slides the panel out.
    advance(UIBetLayer::kSlideSeconds);
    EXPECT_FALSE(panel.isOpen());
}

// The money warning goes before the one about the amount: with -10 money and no amount both could
// apply, yet one box is expected. A warning does not hold the bet back either, as 1500 is still
// sent with a money of 0.
INSTANTIATE_TEST_SUITE_P(
    Amounts, UIBetLayerConfirm,
    ::testing::Values(ConfirmCase{"AnAmount", 5000, 1500, "ST_HD set_bet 1500", {}},
                      ConfirmCase{"NoAmount", 5000, 0, "ST_HD set_bet 0", {"您尚未設定投注金額"}},
                      ConfirmCase{"NoMoney", 0, 1500, "ST_HD set_bet 1500", {"您的金額不足下注金額"}},
                      ConfirmCase{"NegativeMoney", -10, 0, "ST_HD set_bet 0", {"您的金額不足下注金額"}}),
    CaseName{});

// The counterpart of the test with Bob and Carol: with nobody playing there is no hand to wait
// for, so no alert may appear.
TEST_F(UIBetLayerFixture, ConfirmingAtAnEmptyTableDoesNotAskToWait)
{
    UIBetLayer& panel = openPanel(Room{});
    panel.menuConfirmTouched();
    EXPECT_TRUE(alerts().empty());
}

/// The whole table scene, so that stakes reach the chips through the action bar.
class UIBetLayerAtTheTable : public UIBetLayerFixture {
protected:
    // Turns off the fixture's bare table, because the test below runs the full GameScene itself.
    bool opensBareTable() const override { return false; }
};

// Plays the server's messages into the real scene until two others have stakes, then confirms for
// a user who has none and expects exactly one alert.
TEST_F(UIBetLayerAtTheTable, ConfirmingWhileOthersPlayWithoutTheUserAsksToWait)
{
    // Bob (seat 0) and Carol (seat 2) have stakes on the table; the user sits at seat 1 without one.
    const std::vector<std::pair<SocketKey, const char*>> messages = {
        {70, R"({"NO":2,"roomparam":{"name":"Normal","bet_min":100,"bet_max":5000,"enter_min":1000,)"
             R"("enter_max":500000,"vip":0,"chips":[100,500,1000]}})"},
        {71, "-1"},
        {71, "1"},
        {72,
         R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,)"
         R"("cmoney":80000},{"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f",)"
         R"("level":12,"cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"","accessory":"",)"
         R"("gender":"f","level":3,"cmoney":30000}])"},
        {80, ""},
        {81, "0 500"},
        {81, "2 200"},
    };
    // Matches the second entry of the player list in message 72, which is seat 1 counting from 0.
    // It is set before the scene runs and the list arrives.
    profile().setAccount("alice01@an");
    engine::Director::getInstance()->runWithScene(GameScene::scene());
    frame();
    for (const auto& [key, text] : messages) {
        send(key, text);
        // Each message is given time to play out before the next goes in. The limit of 600 frames
        // ends the wait if the table stays busy, so the test cannot hang.
        for (int step = 0; step < 600 && table().getIsBusy(); ++step)
            frame();
        advance(0.05);
    }
    advance(2);
    profile().setCMoney(250000);
    // Marks the first visit as over; otherwise the new panel would bet and close by itself.
    engine::UserDefault::getInstance()->setBoolForKey(UIBetLayer::kFirstVisitKey, false);
    UIBetLayer* panel = UIBetLayer::create();
    ASSERT_NE(panel, nullptr);
    table().getParent()->addChild(panel);
    // Both halves of the situation are made sure of first: two players are in the hand, and the
    // user's own place has no chips. Without either, a missing alert would say nothing about the
    // panel.
    ASSERT_EQ(players().getAllPlayingPlayersCount(), 2);
    ASSERT_FALSE(chips().checkChipSet(table().getMyPos(), 0));
    panel->menuConfirmTouched();
    EXPECT_EQ(alerts(),
              std::vector<std::string>{LocalizedStringFromTable("Please wait for next hand.", "gameString")});
}

// ---- Sliding ----

TEST_F(UIBetLayerFixture, IsBuiltOpenAtTheRightEdge)
{
    UIBetLayer& panel = openPanel(Room{});
    ASSERT_NE(panel.getBackground(), nullptr);
    EXPECT_DOUBLE_EQ(panel.getPosition().x, openX(panel));
    EXPECT_TRUE(panel.isOpen());
    EXPECT_FALSE(panel.getHint()->isVisible());
    EXPECT_FALSE(panel.getReminderBox()->isVisible());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(diagnostics().empty()) << diagnostics().front();
}

// Checks the slide on both sides of its last frame, then that the bet button is handed back once
// per real close.
TEST_F(UIBetLayerFixture, ClosesInHalfASecondThenGivesTheBetButtonBack)
{
    UIBetLayer& panel = openPanel(Room{});
    postBetPanelNotification("NotifyCloseUIBetLayer");
    // Stops one sixtieth of a second short of the end: the panel must still show at the edge and
    // the button must not be back yet.
    advance(UIBetLayer::kSlideSeconds - 1.0 / 60);
    EXPECT_LT(panel.getPosition().x, visibleWidth());
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 0u);
    advance(1.0 / 60);
    // The panel's left edge has reached the right edge of the screen, and the notification for the
    // button comes with that arrival, not with the start of the slide.
    EXPECT_DOUBLE_EQ(panel.getPosition().x, visibleWidth());
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 1u);

    // Closing a closed panel gives nothing back again.
    postBetPanelNotification("NotifyCloseUIBetLayer");
    // Long enough for a second slide to end and post again, had one started.
    advance(1);
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 1u);
}

struct OpenCase {
    const char* name;
    /// The object posted with the open notification: none, false or true.
    int hint;
    bool hintShown;
};

class UIBetLayerOpen : public UIBetLayerFixture, public ::testing::WithParamInterface<OpenCase> {};

// Closes the panel first, opens it with each kind of payload and looks at the hint once the slide
// is over.
TEST_P(UIBetLayerOpen, SlidesInAndShowsTheHintOnlyWhenAsked)
{
    const OpenCase& row = GetParam();
    UIBetLayer& panel = openPanel(Room{});
    // An open panel ignores the open notification, so it has to be fully closed before the case
    // can begin.
    postBetPanelNotification("NotifyCloseUIBetLayer");
    advance(1);
    ASSERT_FALSE(panel.isOpen());

    // The resting place is read before opening, because a shown hint is already moving by the time
    // it is checked.
    const engine::Point place = panel.getHint()->getPosition();
    engine::RefPtr<engine::BoxedBool> flag;
    // With -1 the pointer stays null and the notification carries no object. Otherwise the
    // reference held here keeps the box alive while it is posted.
    if (row.hint >= 0) flag = engine::BoxedBool::create(row.hint == 1);
    postBetPanelNotification("NotifyOpenUIBetLayer", flag.get());
    advance(UIBetLayer::kSlideSeconds);
    EXPECT_DOUBLE_EQ(panel.getPosition().x, openX(panel));
    EXPECT_EQ(panel.getHint()->isVisible(), row.hintShown);
    EXPECT_EQ(panel.getReminderBox()->isVisible(), row.hintShown);
    // The hint jumps in place, so two thirds into its first jump it is up in the air.
    EXPECT_EQ(panel.getHint()->getPosition().y > place.y, row.hintShown);
    EXPECT_DOUBLE_EQ(panel.getHint()->getPosition().x, place.x);
}

// A missing object has to behave like false: the panel opens, the hint and its box stay hidden.
INSTANTIATE_TEST_SUITE_P(Objects, UIBetLayerOpen,
                         ::testing::Values(OpenCase{"NoObject", -1, false}, OpenCase{"False", 0, false},
                                           OpenCase{"True", 1, true}),
                         CaseName{});

// An open request is dropped unless the panel is closed, and it neither shows the hint nor turns a
// running close around.
TEST_F(UIBetLayerFixture, OpeningAnOpenOrClosingPanelChangesNothing)
{
    UIBetLayer& panel = openPanel(Room{});
    // Asks for the hint as well, so that its staying hidden proves the whole request was ignored
    // and not just the slide.
    postBetPanelNotification("NotifyOpenUIBetLayer", engine::BoxedBool::create(true));
    advance(UIBetLayer::kSlideSeconds);
    EXPECT_DOUBLE_EQ(panel.getPosition().x, openX(panel));
    EXPECT_FALSE(panel.getHint()->isVisible());
    EXPECT_EQ(panel.getHint()->numberOfRunningActions(), 0u);

    // Still short of the edge counts as open: the close goes on to its end.
    postBetPanelNotification("NotifyCloseUIBetLayer");
    advance(UIBetLayer::kSlideSeconds / 2);
    // Arrives halfway through the close; if it were obeyed, the panel would not be at the edge
    // after the second half.
    postBetPanelNotification("NotifyOpenUIBetLayer");
    advance(UIBetLayer::kSlideSeconds / 2);
    EXPECT_DOUBLE_EQ(panel.getPosition().x, visibleWidth());
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 1u);
}

// ---- The first visit ----

TEST_F(UIBetLayerFixture, FirstVisitBetsTheSmallStepByItselfAfterTwoSeconds)
{
    UIBetLayer& panel = openPanel(Room{.small = 200}, true);
    // The fallback passed here is true, so a false can only come from a stored value.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(UIBetLayer::kFirstVisitKey, true));
    // The flag is already on disk while the panel is still open, so leaving the game before the
    // automatic bet would not bring the first visit back.
    EXPECT_TRUE(std::filesystem::exists(writablePath() + engine::UserDefault::kFileName));
    const std::size_t sentBefore = sentLines().size();

    // One sixtieth short of the delay nothing may have been sent or moved; the next step of the
    // same length completes it.
    advance(UIBetLayer::kFirstVisitCloseSeconds - 1.0 / 60);
    EXPECT_EQ(sentLines().size(), sentBefore);
    EXPECT_DOUBLE_EQ(panel.getPosition().x, openX(panel));
    advance(1.0 / 60);
    ASSERT_EQ(sentLines().size(), sentBefore + 1);
    // The bet is the small step the panel opened with, 200 in this room.
    EXPECT_EQ(sentLines().back(), "ST_HD set_bet 200");
    advance(UIBetLayer::kSlideSeconds);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 1u);
}

TEST_F(UIBetLayerFixture, LaterVisitsStayOpenAndSendNothing)
{
    // The first panel uses up the first visit and is removed at once, so any line counted later
    // must come from the second one.
    UIBetLayer& first = openPanel(Room{}, true);
    first.removeFromParentAndCleanup(true);
    const std::size_t sentBefore = sentLines().size();

    UIBetLayer* later = UIBetLayer::create();
    ASSERT_NE(later, nullptr);
    table().getParent()->addChild(later);
    // One second longer than an automatic bet would need.
    advance(UIBetLayer::kFirstVisitCloseSeconds + 1);
    EXPECT_EQ(sentLines().size(), sentBefore);
    EXPECT_TRUE(later->isOpen());
}

// Differs from confirming by hand, where an amount of 0 is sent as a line of its own; the
// automatic bet stays silent.
TEST_F(UIBetLayerFixture, FirstVisitWithoutASmallStepSendsNothing)
{
    openPanel(Room{.small = 0}, true);
    const std::size_t sentBefore = sentLines().size();
    advance(UIBetLayer::kFirstVisitCloseSeconds + UIBetLayer::kSlideSeconds);
    EXPECT_EQ(sentLines().size(), sentBefore);
}

TEST_F(UIBetLayerFixture, StopsObservingWhenGone)
{
    // Kept as a pointer that is not used after the removal, since the panel may be gone by then.
    UIBetLayer* panel = &openPanel(Room{});
    panel->removeFromParentAndCleanup(true);
    frame();
    const std::size_t sentBefore = sentLines().size();
    // A listening panel would answer the reset with a set_bet 0 line, so an unchanged count shows
    // that it no longer observes.
    postBetPanelNotification("NotifyResetBetMoney");
    postBetPanelNotification("NotifyOpenUIBetLayer", engine::BoxedBool::create(true));
    EXPECT_EQ(sentLines().size(), sentBefore);
}

} // namespace ui_bet_layer_test
