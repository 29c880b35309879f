// The running table scene as a user meets it: the table, the action bar with its betting panel and rules
// pop-up, and the scene's overlays together, played through the table data and real touches at the
// buttons' places on the desktop host's screen.
#include "ActionBarFixture.h"

#include "support/CaseNames.h"

#include "support/LayerTouchCounter.h"

#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "lobby/LobbyDialogLayer.h"
#include "settings/SettingIntroLayer.h"
#include "table/ChipSet.h"
#include "table/ChipsLayer.h"
#include "table/GameScene.h"
#include "table/PlayersLayer.h"
#include "table/PokerCard.h"
#include "table/ResultLayer.h"
#include "table/ResultNumber.h"
#include "table/ResultSet.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"
#include "table/SitBtnLayer.h"
#include "table/SitsLayer.h"
#include "table/UIBetLayer.h"
#include "table/UIOptionLayer.h"
#include "table/WinEffectLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace action_bar_test;
using test_support::PrintTo;
using AcrossMessages = std::vector<std::pair<SocketKey, const char*>>;

// Has to equal the userid of the middle entry in kAcrossSeats, which puts the user in seat 1.
constexpr char kAcrossAccount[] = "alice01@an";
// The same amount stands in the user's entry of kAcrossSeats. It is also the money named in the
// line a tap on a free seat sends, "sit 1 250000".
constexpr std::int64_t kAcrossMoney = 250000;

// The betting tests rest on these numbers: the panel starts at 100, its three chips add 100, 500
// and 1000, and the amount stops at the maximum of 5000.
constexpr const char* kAcrossEntry =
    R"({"NO":2,"roomparam":{"name":"一般桌","bet_min":100,"bet_max":5000,"enter_min":1000,)"
    R"("enter_max":500000,"vip":0,"chips":[100,500,1000]}})";
// The position in the array is the seat number, so the user's entry has to stay second. A free
// seat is an entry with an empty userid, as the test of the refused sit uses it.
constexpr const char* kAcrossSeats =
    R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,"cmoney":80000},)"
    R"({"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f","level":12,)"
    R"("cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"","accessory":"","gender":"f",)"
    R"("level":3,"cmoney":30000}])";

// Bob (seat 0) stakes 500, the user (seat 1) 1,000 on a hard 14, Carol (seat 2) 200; the dealer shows a 9.
const AcrossMessages kAcrossDeal = {
    {80, ""},
    {81, "0 500"},
    {81, "1 1000"},
    {81, "2 200"},
    {84, R"(["2T",["2T"],[10,0],0,0,311])"},
    {84, R"(["3T",["3T"],[10,0],1,0,310])"},
    {84, R"(["1Q",["1Q"],[10,0],2,0,309])"},
    {85, R"(["29",["29"],[9,0],0,308])"},
    {84, R"(["39",["2T","39"],[19,0],0,0,307])"},
    {84, R"(["14",["3T","14"],[14,0],1,0,306])"},
    {84, R"(["35",["1Q","35"],[15,0],2,0,305])"},
    {86, "[304]"},
};
// Seat 0 gets its turn and ends it before seat 1 is asked, so the last message leaves the user's
// decision open.
const AcrossMessages kAcrossMyTurn = {{82, "0 0 15"}, {92, "0 0"}, {82, "1 0 15"}};

// The betting panel open on this screen: its strip of bw/2 + 440 = 480 points ends at the right edge
// (x = 32), and its buttons stand at bw/2 + their x on the strip's middle line.
constexpr engine::Point kPanelCleanPoint{32 + 40 + 203, 56.7};
// 32 is the strip's left edge and 40 is bw/2, so this button lies at x = 32 + 40 + 257 = 329. The
// other points are built the same way and move together if the strip's width changes.
constexpr engine::Point kPanelSmallChipPoint{32 + 40 + 257, 56.7};
constexpr engine::Point kPanelMiddleChipPoint{32 + 40 + 302, 56.7};
constexpr engine::Point kPanelLargeChipPoint{32 + 40 + 347.2, 56.7};
constexpr engine::Point kPanelConfirmPoint{32 + 40 + 401.5, 56.7};

/// A point of the felt where no button lies.
constexpr engine::Point kAcrossFeltPoint{120, 200};

// SetUp prepares only the profile. A test has to call enterTable itself before it uses the panel,
// the bar or the scene's children, which lets it choose between a first and a later visit.
class TableSceneAcross : public ActionBarTable {
protected:
    // The profile is filled in before any scene exists, so the table finds the account, money and
    // level in place when it opens.
    void SetUp() override
    {
        ActionBarTable::SetUp();
        profile().setAccount(kAcrossAccount);
        profile().setCMoney(kAcrossMoney);
        profile().setLevel(12);
    }

    /// The way in from the lobby: the table entry arrives, the table scene takes the lobby's place and
    /// plays it, then the user is seated in seat 1 beside Bob and Carol. Not the first table visit
    /// ever unless asked.
    void enterTable(bool firstVisit = false)
    {
        // Has to be stored before the scene is made. With the flag still unset the panel would
        // take this for the first visit ever, and after a while send a bet and close by itself in
        // the middle of an unrelated test.
        if (!firstVisit) engine::UserDefault::getInstance()->setBoolForKey(UIBetLayer::kFirstVisitKey, false);
        // Handed over while no table scene is running yet. The remaining messages are played only
        // after the frame that follows the scene's start.
        send(70, kAcrossEntry);
        scene_ = GameScene::scene();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        play({{71, "-1"}, {71, "1"}, {72, kAcrossSeats}});
        // Takes the lines sent on the way in and drops them, so that a test's first call of
        // newLines returns only what the test itself caused.
        newLines();
    }
    /// Up to the user's first decision on a hard 14.
    void playToMyTurn()
    {
        // Needs enterTable first. The deal has to come before the turns, since the decisions
        // offered depend on the cards the user holds.
        play(kAcrossDeal);
        play(kAcrossMyTurn);
        newLines();
    }

    UIBetLayer& panel() { return *bar().getBetLayer(); }

    // Finds direct children of the scene only, such as the win celebration and the dialogs;
    // anything deeper is not seen. The result is a copy, so a caller may remove the layers it
    // found while going through them.
    template <class T> std::vector<T*> sceneChildren() const
    {
        std::vector<T*> found;
        for (engine::Node* child : scene_->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
        }
        return found;
    }
    // The rules pop-up is a child of the action bar and not of the scene, so sceneChildren would
    // not find it.
    std::vector<SettingIntroLayer*> rulesPopUps()
    {
        std::vector<SettingIntroLayer*> found;
        for (engine::Node* child : bar().getChildren()) {
            if (auto* rules = dynamic_cast<SettingIntroLayer*>(child)) found.push_back(rules);
        }
        return found;
    }
    /// The stakes on the felt of one hand (none when no set lies there).
    std::optional<std::int64_t> stakeAt(int seat, int hand)
    {
        for (ChipSet* set : chips().chipSets()) {
            // A chip set without money counts as no stake, so an emptied set left on the felt
            // gives the same answer as none at all.
            if (set->getPlayerPos() == seat && set->getChipsSetIdx() == hand && set->getChipsMoney() > 0)
                return set->getChipsMoney();
        }
        return std::nullopt;
    }
    /// The codes of a hand's cards on the table, in their order.
    std::vector<std::string> cardsAt(int seat, int hand)
    {
        // The dealer's cards are asked for as seat 3. A face-down hole card gives an empty code,
        // so the result still tells how many cards lie there.
        std::vector<PokerCard*> cards;
        for (PokerCard* card : pokers().cards()) {
            if (card->getPlayerPos() == seat && card->getCardSet() == hand) cards.push_back(card);
        }
        // The layer's own list holds the cards of all seats and its order is not relied on.
        // Sorting by the card index gives the order within the hand.
        std::sort(cards.begin(), cards.end(), [](const PokerCard* a, const PokerCard* b) {
            return a->getCardIndex() < b->getCardIndex();
        });
        std::vector<std::string> codes;
        for (const PokerCard* card : cards)
            codes.push_back(card->getGameColor());
        return codes;
    }

private:
    // Set only by enterTable, and sceneChildren reads it without a check. It goes on pointing to
    // the scene entered there, so a test that replaces the scene by itself must not call
    // sceneChildren afterwards.
    GameScene* scene_ = nullptr;
};

/// What a number of the result glyphs reads: "+2,000".
std::string acrossNumberText(const ResultNumber& number)
{
    std::string text;
    // Reads the glyphs in the order of the child list, which has to match their order from left to
    // right.
    for (engine::Node* child : number.getChildren()) {
        const auto* glyph = dynamic_cast<engine::Sprite*>(child);
        if (!glyph) continue;
        const std::string frame = glyph->displayFrameName();
        if (frame == "game_num_+.png") {
            text += '+';
        } else if (frame == "game_num_-.png") {
            text += '-';
        } else if (frame.rfind("game_num_comma_", 0) == 0) {
            // The comma has to be caught before the general case, which would otherwise read the
            // "c" of "comma" as the character.
            text += ',';
        } else if (frame.size() > 9) {
            // "game_num_" has 9 characters, so index 9 is the digit itself: "game_num_2.png" gives
            // "2". The size check keeps the index inside the name.
            text += frame[9];
        }
    }
    return text;
}

// ---- The win celebration from a settled hand ---------------------------------------------------

struct CelebrationCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and may hold
    // only letters, digits and underscores.
    const char* name;
    // The text of message 95: seat, hand, outcome, the amount paid and the player's money
    // afterwards.
    const char* result;
    /// The celebration the scene shows, if any, and the money it shows.
    std::optional<ResultSet::ResultType> effect;
    // Read only when a celebration is expected; the other cases leave it empty.
    const char* money;
};

class TableSceneCelebration : public TableSceneAcross, public testing::WithParamInterface<CelebrationCase> {};

// The dealer's second card is played first, so the result arrives at a finished hand. The cases
// without a celebration end at the early return, and the rest go on to close it with a tap.
TEST_P(TableSceneCelebration, ShowsOnlyForTheUsersOwnWin)
{
    enterTable();
    play(kAcrossDeal);
    play({{85, R"(["4T",["29","4T"],[19,0],1,303])"}});
    // Goes through send, and the celebration has to be on the scene straight away, without any
    // further time passing.
    send(95, GetParam().result);
    const std::vector<WinEffectLayer*> shown = sceneChildren<WinEffectLayer>();
    if (!GetParam().effect) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(shown.size(), 1u);
    WinEffectLayer& effect = *shown.front();
    EXPECT_EQ(effect.getEffectType(), *GetParam().effect);
    EXPECT_TRUE(effect.isVisible());
    // No sibling can have a higher z order, so the celebration is not covered by the bar or by a
    // dialog, which sits at 9.
    EXPECT_EQ(effect.getZOrder(), INT_MAX);
    // Comparing the whole list also catches a second number shown beside the right one.
    std::vector<std::string> numbers;
    for (engine::Node* child : effect.getContainer()->getChildren()) {
        if (auto* number = dynamic_cast<ResultNumber*>(child)) numbers.push_back(acrossNumberText(*number));
    }
    EXPECT_EQ(numbers, std::vector<std::string>{GetParam().money});

    // It takes the touch meant for the bar's rules button, closes, and the table plays on.
    tap(kRulesPoint);
    EXPECT_TRUE(sceneChildren<WinEffectLayer>().empty());
    EXPECT_TRUE(rulesPopUps().empty());
    advance(1);
    EXPECT_FALSE(table().getIsBusy());
}

// The last two cases repeat outcomes that do celebrate for seat 1, with only the seat changed, so
// they show that the seat decides. Push and loss are the user's own results and show that the
// outcome decides too.
INSTANTIATE_TEST_SUITE_P(
    Results, TableSceneCelebration,
    testing::Values(
        CelebrationCase{"my_win", "1 0 win 2000 250500", ResultSet::kWin, "+2,000"},
        CelebrationCase{"my_blackjack", "1 0 blackjack 2500 251000", ResultSet::kBlackjack, "+2,500"},
        CelebrationCase{"my_triple_seven", "1 0 777 3000 251500", ResultSet::kTripleSeven, "+3,000"},
        CelebrationCase{"my_push", "1 0 push 1000 249000", std::nullopt, ""},
        CelebrationCase{"my_loss", "1 0 lose 0 248000", std::nullopt, ""},
        CelebrationCase{"another_seats_win", "0 0 win 1000 80500", std::nullopt, ""},
        CelebrationCase{"another_seats_blackjack", "0 0 blackjack 1250 80750", std::nullopt, ""}),
    [](const testing::TestParamInfo<CelebrationCase>& test) { return std::string(test.param.name); });

// The other way to close the celebration: no tap, only time. The tap on the rules button comes
// after it has gone and must now reach the bar, while the same tap on a visible celebration is
// swallowed.
TEST_F(TableSceneAcross, TheCelebrationEndsByItselfAndTheBarWorksAgain)
{
    enterTable();
    playToMyTurn();
    send(95, "1 0 win 2000 250500");
    ASSERT_EQ(sceneChildren<WinEffectLayer>().size(), 1u);
    advance(2.5);
    EXPECT_TRUE(sceneChildren<WinEffectLayer>().empty());
    tap(kRulesPoint);
    EXPECT_EQ(rulesPopUps().size(), 1u);
}

// ---- The bet button and the betting panel -----------------------------------------------------------

TEST_F(TableSceneAcross, TheBetButtonAndThePanelTakeTurnsAndTheChipsSetTheStandingBet)
{
    enterTable();
    ASSERT_TRUE(panel().isOpen()) << "a later visit finds the panel open";
    EXPECT_EQ(panel().getBetMoney(), 100) << "the room's small step";

    // Clears the starting 100 first. The two chips then make 1000 + 500 = 1,500; without this tap
    // the label would read 1,600.
    tap(kPanelCleanPoint);
    tap(kPanelLargeChipPoint);
    tap(kPanelMiddleChipPoint);
    EXPECT_EQ(panel().getAmountLabel()->getString(), "1,500");
    // The posts made while entering are dropped, so the counts of 1 and later 2 belong to the two
    // confirmations.
    posts().clear();
    tap(kPanelConfirmPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ST_HD set_bet 1500"});
    advance(UIBetLayer::kSlideSeconds);
    EXPECT_FALSE(panel().isOpen());
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 1u);
    // The bet button returns only after the panel has slid away, and its own growing needs this
    // extra time.
    advance(0.35);
    EXPECT_NEAR(bar().getBetButton()->getScale(), 1, 1e-9) << "the bet button is back";

    tap(kBetPoint);
    EXPECT_EQ(bar().getBetButton()->getScale(), 0) << "hidden while the panel is open";
    advance(UIBetLayer::kSlideSeconds);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_FALSE(panel().getHint()->isVisible()) << "the user asked for it";
    EXPECT_EQ(panel().getAmountLabel()->getString(), "1,500") << "the amount stays the panel's own";
    // No clearing this time: the chip adds to the amount kept from before, 1500 + 100 = 1600.
    tap(kPanelSmallChipPoint);
    tap(kPanelConfirmPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ST_HD set_bet 1600"});
    advance(UIBetLayer::kSlideSeconds + 0.35);
    EXPECT_EQ(posts().count("NotifyOpenBetMenu"), 2u);
    EXPECT_NEAR(bar().getBetButton()->getScale(), 1, 1e-9);
}

TEST_F(TableSceneAcross, TheFirstVisitEverBetsTheSmallStepOnceAndLaterVisitsDoNot)
{
    enterTable(true);
    // The two waits enclose the moment of the automatic bet: nothing has been sent 0.2 s before
    // the time is up, and exactly one bet of the small step has been sent at its end.
    advance(UIBetLayer::kFirstVisitCloseSeconds - 0.2);
    EXPECT_TRUE(newLines().empty());
    advance(0.2);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ST_HD set_bet 100"});
    advance(UIBetLayer::kSlideSeconds + 0.35);
    EXPECT_FALSE(panel().isOpen());
    EXPECT_NEAR(bar().getBetButton()->getScale(), 1, 1e-9);
    // The default passed here is true, so false can only come from a stored value. That proves the
    // first visit has been written down.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(UIBetLayer::kFirstVisitKey, true));

    // The next table: the panel stays open and nothing is sent by itself.
    send(70, kAcrossEntry);
    // Opens the second table by hand and not through enterTable, which would store the flag
    // itself. Here the flag written by the first visit has to be what keeps the panel open and
    // silent.
    engine::Director::getInstance()->replaceScene(GameScene::scene());
    frame();
    play({{71, "-1"}, {71, "1"}, {72, kAcrossSeats}});
    newLines();
    advance(5);
    EXPECT_TRUE(panel().isOpen());
    EXPECT_TRUE(newLines().empty());
}

// ---- The rules pop-up -------------------------------------------------------------------------------

struct RulesCloseCase {
    const char* name;
    // Chooses how the pop-up is closed; both ways have to leave the table in the same state.
    bool byBackKey;
};

class TableSceneRules : public TableSceneAcross, public testing::WithParamInterface<RulesCloseCase> {};

// The taps are made at the places of real buttons while the pop-up covers them, and again after it
// has closed. The second round matters as much as the first, since it shows that the buttons and
// the counter do react once nothing lies above them.
TEST_P(TableSceneRules, CoverTheTableUntilClosed)
{
    enterTable();
    playToMyTurn();
    // Sits on the table layer under the pop-up and counts the touches that get through. It has to
    // stay at 0 while the rules are open and reach 1 with the felt tap at the end.
    testing_support::LayerTouchCounter* below = testing_support::LayerTouchCounter::create();
    table().addChild(below);
    posts().clear();

    tap(kRulesPoint);
    ASSERT_EQ(rulesPopUps().size(), 1u);
    SettingIntroLayer& rules = *rulesPopUps().front();
    EXPECT_EQ(rules.getType(), SettingIntroLayer::kPopUp);
    EXPECT_GT(rules.getZOrder(), panel().getZOrder()) << "over the bar's panels";

    for (const char* decision : {"hit", "stand", "double", "surrender"})
        tap(decisionPoint(decision));
    // The back button would open the option menu, so the check that the option layer stays hidden
    // belongs to this tap.
    tap(kBackPoint);
    tap(kAcrossFeltPoint);
    EXPECT_TRUE(newLines().empty()) << "no decision went through";
    EXPECT_EQ(below->began, 0);
    EXPECT_FALSE(bar().getOptionLayer()->isVisible());

    if (GetParam().byBackKey) {
        pressKey(engine::KeypadDispatcher::kKeyBack);
    } else {
        engine::MenuItemSprite* close = rules.getCloseButton();
        ASSERT_NE(close, nullptr);
        // The button's position is relative to its parent, while a tap needs a point on the
        // screen, so the parent does the conversion.
        tap(close->getParent()->convertToWorldSpace(close->getPosition()));
    }
    frame();
    EXPECT_TRUE(rulesPopUps().empty());
    // The table posts this when the back key reaches it. The pop-up has to use the key up, or one
    // press would close both.
    EXPECT_EQ(posts().count("NotifyGameSceneBackKey"), 0u) << "the back key closed the rules, not the table";
    EXPECT_TRUE(newLines().empty());

    // The user's turn is still open, since none of the covered taps decided anything, so a hit is
    // sent now.
    tap(kHitPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ST_HD hit"});
    tap(kAcrossFeltPoint);
    EXPECT_EQ(below->began, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TableSceneRules,
                         testing::Values(RulesCloseCase{"close_button", false},
                                         RulesCloseCase{"back_key", true}),
                         [](const testing::TestParamInfo<RulesCloseCase>& test) {
                             return std::string(test.param.name);
                         });

// ---- A refused sit ------------------------------------------------------------------------------

TEST_F(TableSceneAcross, ARefusedSitShowsOneDialogAndTheSitButtonsWorkAgain)
{
    enterTable();
    // Standing up is offered 6 s after the user sat down; nothing is at stake.
    advance(6.1);
    // Opens the option menu. The stand-up button can be tapped only after the wait that lets the
    // menu come in.
    tap(kBackPoint);
    advance(0.5);
    tap(kOptionStandPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"stand_up"});
    // The answer to standing up: the user's position goes back to -1, and the new seat list has an
    // empty userid in the middle, which frees seat 1 for the sit button.
    play(
        {{108, "1"},
         {71, "-1"},
         {72,
          R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,)"
          R"("cmoney":80000},{"userid":""},{"userid":"carol5@an","nick":"Carol","photo_url":"","accessory":"",)"
          R"("gender":"f","level":3,"cmoney":30000}])"}});
    advance(1);
    ASSERT_TRUE(sits().getSitByPos(1)->isVisible());
    const engine::Point sitPoint = players().getPlayerPointByPos(1);

    // After this tap the sit buttons are locked until the server answers, here with the refusal in
    // message 125.
    tap(sitPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"sit 1 250000"});
    posts().clear();
    play({{125, ""}});
    // Collects the types of all dialogs, so one comparison checks both the type and that there is
    // just one.
    std::vector<LobbyDialogType> dialogs;
    for (LobbyDialogLayer* dialog : sceneChildren<LobbyDialogLayer>()) {
        EXPECT_EQ(dialog->getZOrder(), 9);
        EXPECT_EQ(dialog->getDialogString(), "");
        dialogs.push_back(dialog->getDialogType());
    }
    EXPECT_EQ(dialogs, std::vector<LobbyDialogType>{24});
    EXPECT_EQ(posts().count("NotifyCloseGameDialog"), 1u);
    tap(sitPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{}) << "the dialog keeps the touch from the table";

    // Every way out of the dialog leaves the table; set aside, it shows the seat again.
    for (LobbyDialogLayer* dialog : sceneChildren<LobbyDialogLayer>())
        dialog->removeFromParentAndCleanup(true);
    // The same tap gave nothing while the dialog lay above it. That it sends the sit line again
    // shows that the dialog alone had stopped it and that no lock was left behind.
    tap(sitPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"sit 1 250000"}) << "the refusal unlocked the sit buttons";
}

// ---- Entering mid-round -------------------------------------------------------------------------

struct SnapshotTurnCase {
    // Used as the last part of the test's name, as in the other lists of cases.
    const char* name;
    /// The user's seat object in the snapshot.
    const char* mySeat;
    // The text of message 82: the seat, then the hand, whose turn it is.
    const char* turn;
    // Compared as a list, so the order in which the bar names its decisions counts, not only which
    // ones are there.
    std::vector<std::string> offered;
    // The decision to tap, named as decisionPoint knows it. It has to be one of those offered, or
    // nothing would be sent.
    const char* tapped;
    const char* sent;
    // The codes of the user's first hand in dealing order; a second hand after a split is not
    // listed here.
    std::vector<std::string> cards;
    const char* plate;
};

class TableSceneSnapshotTurn : public TableSceneAcross,
                               public testing::WithParamInterface<SnapshotTurnCase> {};

// Here the cards come from one snapshot and not from a deal, so the table has to work out the
// possible decisions from the seat's object alone. Seat 0 has already stood on 19 and the turn
// message follows directly.
TEST_P(TableSceneSnapshotTurn, OffersWhatTheHandAllowsAndSendsTheTap)
{
    const SnapshotTurnCase& c = GetParam();
    enterTable();
    const std::string snapshot =
        std::string(R"({"maxcardnum":312,"cardnum":"290","players":[{"pos":0,"double":0,"surrender":0,)") +
        R"("split":0,"bet":500,"cardset":[{"score":[19,0],"cardlist":["2T","39"],"stand":1,"state":""}]},)" +
        c.mySeat + R"(],"dealer":{"score":[9,0],"cardlist":["29"]}})";
    // The message holds only a pointer into the string, so the string has to be a named variable
    // that outlives the call.
    play({{97, snapshot.c_str()}, {82, c.turn}});

    EXPECT_EQ(bar().getOfferedDecisions(), c.offered);
    // The bet of 1000 is the stake of the first hand in all cases, also after a split, where it is
    // not divided between the hands.
    EXPECT_EQ(stakeAt(1, 0), std::optional<std::int64_t>{1000});
    EXPECT_EQ(cardsAt(1, 0), c.cards);
    ASSERT_NE(scores().readScoreSetByInfo(1, 0, false), nullptr);
    EXPECT_EQ(scores().readScoreSetByInfo(1, 0, false)->getScoreText(), c.plate);
    EXPECT_EQ(cardsAt(3, 0), (std::vector<std::string>{"29", ""})) << "the dealer's card and the hole card";

    // Two taps in one frame must send a single line, since the first one already uses up the
    // decision.
    tap(decisionPoint(c.tapped), 0);
    tap(decisionPoint(c.tapped), 1);
    EXPECT_EQ(newLines(), std::vector<std::string>{c.sent});
}

// The cases differ in what the hand allows. 38 and 48 are a pair, so split is offered; 25 and 36
// make 11 without a pair, so it is not; a third card or an earlier split also takes away double
// and surrender.
INSTANTIATE_TEST_SUITE_P(
    Hands, TableSceneSnapshotTurn,
    testing::Values(
        SnapshotTurnCase{"a_pair",
                         R"({"pos":1,"double":0,"surrender":0,"split":0,"bet":1000,"cardset":[)"
                         R"({"score":[16,0],"cardlist":["38","48"],"stand":0,"state":""}]})",
                         "1 0 15",
                         {"hit", "stand", "double", "split", "surrender"},
                         "split",
                         "ST_HD split",
                         {"38", "48"},
                         "16"},
        SnapshotTurnCase{"two_cards",
                         R"({"pos":1,"double":0,"surrender":0,"split":0,"bet":1000,"cardset":[)"
                         R"({"score":[11,0],"cardlist":["25","36"],"stand":0,"state":""}]})",
                         "1 0 15",
                         {"hit", "stand", "double", "surrender"},
                         "double",
                         "ST_HD double",
                         {"25", "36"},
                         "11"},
        // The user took a card before coming back: only hit and stand are left.
        SnapshotTurnCase{"three_cards",
                         R"({"pos":1,"double":0,"surrender":0,"split":0,"bet":1000,"cardset":[)"
                         R"({"score":[14,0],"cardlist":["22","23","49"],"stand":0,"state":""}]})",
                         "1 0 15",
                         {"hit", "stand"},
                         "hit",
                         "ST_HD hit",
                         {"22", "23", "49"},
                         "14"},
        // A split seat whose first hand drew a third eight: no second split, no double, no surrender.
        SnapshotTurnCase{"split_hands",
                         R"({"pos":1,"double":0,"surrender":0,"split":1,"bet":1000,"cardset":[)"
                         R"({"score":[16,0],"cardlist":["38","28"],"stand":0,"state":""},)"
                         R"({"score":[8,0],"cardlist":["48"],"stand":0,"state":""}]})",
                         "1 0 15",
                         {"hit", "stand"},
                         "stand",
                         "ST_HD stand",
                         {"38", "28"},
                         "16"}),
    [](const testing::TestParamInfo<SnapshotTurnCase>& test) { return std::string(test.param.name); });

// A snapshot describes the whole table, so playing it again must replace or keep what lies there
// and not add to it. The hand in it is already bust, 10 + 5 + 10 = 25, so that a result mark can
// be compared as well as cards and chips.
TEST_F(TableSceneAcross, ASecondSnapshotAddsNoStakeNoCardAndNoMark)
{
    enterTable();
    const char* snapshot =
        R"({"maxcardnum":312,"cardnum":"290","players":[{"pos":1,"double":0,"surrender":0,"split":0,)"
        R"("bet":1000,"cardset":[{"score":[25,0],"cardlist":["1Q","35","4K"],"stand":1,"state":"bust"}]}],)"
        R"("dealer":{"score":[9,0],"cardlist":["29"]}})";
    play({{97, snapshot}});
    // The numbers after the first snapshot are the measure for the second, so the test does not
    // depend on how many nodes one hand needs.
    const std::size_t cards = pokers().cards().size();
    const std::size_t stakes = chips().chipSets().size();
    const std::size_t marks = results().getContainer()->getChildrenCount();
    play({{97, snapshot}});
    EXPECT_EQ(pokers().cards().size(), cards);
    EXPECT_EQ(chips().chipSets().size(), stakes);
    EXPECT_EQ(stakeAt(1, 0), std::optional<std::int64_t>{1000});
    EXPECT_EQ(results().getContainer()->getChildrenCount(), marks);
}

// ---- Bad input across the whole table -------------------------------------------------------------

/// One thing that happens at the table: a message (played until the engine rests, or only handed
/// over while the engine holds), a tap (or two in one frame), the back key, or time passing.
struct AcrossStep {
    enum Kind { Message, Arrival, Tap, TapTwice, Wait } kind;
    // The key and text are used by Message and Arrival, the point by the two taps and the seconds
    // by Wait. The helpers below fill the fields by position, so a new or moved field means
    // changing them too.
    SocketKey key = 0;
    // Only the pointer is kept, so the text has to live as long as the test program, as string
    // literals do.
    const char* text = "";
    engine::Point at{};
    double seconds = 0;
};

AcrossStep acrossMessage(SocketKey key, const char* text)
{
    return {AcrossStep::Message, key, text};
}
// For a message that must come in while the table is still holding. It is not waited for, so the
// steps after it happen during the hold.
AcrossStep acrossArrival(SocketKey key, const char* text)
{
    return {AcrossStep::Arrival, key, text};
}
AcrossStep acrossTap(engine::Point at)
{
    return {AcrossStep::Tap, 0, "", at};
}
AcrossStep acrossTapTwice(engine::Point at)
{
    return {AcrossStep::TapTwice, 0, "", at};
}
// The point is left at its default because the seconds come after it in the struct.
AcrossStep acrossWait(double seconds)
{
    return {AcrossStep::Wait, 0, "", {}, seconds};
}

/// Where the table stands when the bad input comes: the user just seated, the cards dealt, or the
/// user's first decision open.
enum class AcrossStart { Seated, Dealt, MyTurn };

struct BadInputCase {
    const char* name;
    // How far the table is played before the steps begin; those lines and posts are dropped and do
    // not count in the case.
    AcrossStart start;
    std::vector<AcrossStep> steps;
    /// Every line the steps send.
    std::vector<std::string> sent;
    /// How many celebrations the scene is asked for.
    std::size_t celebrations;
    /// The user's money afterwards, where the steps must leave it alone.
    std::optional<std::int64_t> money;
};

class TableSceneBadInput : public TableSceneAcross, public testing::WithParamInterface<BadInputCase> {
protected:
    // Message waits for the table to come to rest, while Arrival returns with the message possibly
    // still queued. Cases about holds depend on that difference.
    void run(const AcrossStep& step)
    {
        switch (step.kind) {
        case AcrossStep::Message:
            play({{step.key, step.text}});
            break;
        case AcrossStep::Arrival:
            send(step.key, step.text);
            break;
        case AcrossStep::Tap:
            tap(step.at);
            break;
        case AcrossStep::TapTwice:
            // No frame passes between the two taps, so the second one meets the button in the
            // state in which the first one left it.
            tap(step.at, 0);
            tap(step.at, 1);
            break;
        case AcrossStep::Wait:
            advance(step.seconds);
            break;
        }
    }
};

// Each case is judged twice: by what the steps sent, posted and changed, and by a normal round
// afterwards. The second part finds damage that shows only later, such as a queue that is stuck or
// buttons that stay locked.
TEST_P(TableSceneBadInput, SendsNothingMoreAndLeavesATableThatPlaysOn)
{
    const BadInputCase& c = GetParam();
    enterTable();
    // The Seated start needs nothing more than enterTable, so it has no branch here.
    if (c.start == AcrossStart::Dealt) play(kAcrossDeal);
    if (c.start == AcrossStart::MyTurn) playToMyTurn();
    newLines();
    posts().clear();
    for (const AcrossStep& step : c.steps)
        run(step);
    // Leaves time for late effects, so a line sent with a delay would still be found by the next
    // check.
    advance(3);
    EXPECT_EQ(newLines(), c.sent);
    // Counts the requests and not the layers on the scene, since a celebration may already have
    // closed by now.
    EXPECT_EQ(posts().count("NotifyShowWinEffectLayer"), c.celebrations);
    if (c.money) {
        EXPECT_EQ(profile().getCMoney(), *c.money);
    }
    EXPECT_FALSE(table().getIsBusy());
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);

    // The next round plays as any other, and a tap sends one decision.
    play({{80, ""},
          {81, "1 1000"},
          {84, R"(["28",["28"],[8,0],1,0,300])"},
          {85, R"(["4T",["4T"],[10,0],0,299])"},
          {84, R"(["39",["28","39"],[17,0],1,0,298])"},
          {86, "[297]"},
          {82, "1 0 15"}});
    // 28 and 39 make 17 but are no pair, so split is missing although the hand has two cards.
    EXPECT_EQ(bar().getOfferedDecisions(), (std::vector<std::string>{"hit", "stand", "double", "surrender"}));
    newLines();
    // The second tap comes before any answer from the server and must not send a second stand.
    tap(kStandPoint);
    tap(kStandPoint);
    EXPECT_EQ(newLines(), std::vector<std::string>{"ST_HD stand"});
}

// Mixes wrong types with wrong ranges: entries that are no objects, seats 5, -1 and 3, and
// 2147483648, one more than a signed 32-bit number can hold. The user's seat has five hands, the
// first with 26 cards, and scores that are text or far too large.
const char* const kAcrossOutOfRangeSnapshot =
    R"({"maxcardnum":-5,"cardnum":"x","players":[null,7,"s",{"pos":5,"bet":1000,"cardset":[{"cardlist":["2T"]}]},)"
    R"({"pos":-1,"bet":1000,"cardset":[{"cardlist":["2T"]}]},{"pos":3,"bet":1000,"cardset":[{"cardlist":["2T"]}]},)"
    R"({"pos":2147483648,"bet":1000},{"pos":1,"split":1,"bet":1000,"cardset":[{"score":["x",1e30],"cardlist":)"
    R"(["21","22","23","24","25","26","27","28","29","2T","2J","2Q","2K","31","32","33","34","35","36","37",)"
    R"("38","39","3T","3J","3Q","3K"],"state":"nonsense"},{"score":[],"cardlist":[null,7,"",{}]},)"
    R"({"cardlist":["2T"]},{"cardlist":["2T"]},{"cardlist":["2T"]}]}],)"
    R"("dealer":{"score":[99999999999,-3],"cardlist":["21","22","23","24","25","26","27","28","29","2T",)"
    R"("2J","2Q","2K","31","32","33","34","35","36","37","38","39","3T","3J","3Q","3K"]}})";
// The bets are the largest and the smallest signed 64-bit numbers, so adding to one or negating
// the other would overflow. The hands marked as won in a snapshot must not start a celebration,
// which the case that plays it twice checks with a count of 0.
const char* const kAcrossHugeSnapshot =
    R"({"maxcardnum":312,"cardnum":"300","players":[{"pos":1,"split":1,"bet":9223372036854775807,"cardset":[)"
    R"({"score":[16,0],"cardlist":["38","48"],"state":"win"},{"cardlist":["28"],"state":"blackjack"}]},)"
    R"({"pos":2,"bet":-9223372036854775808,"cardset":[{"cardlist":["2T"],"state":"push"}]}],"dealer":null})";

// The result message in the case of huge amounts names this as the user's money, and it has to
// arrive unchanged.
constexpr std::int64_t kAcrossMostMoney = INT64_MAX;

// Some expected values need following. In the case of huge amounts the panel starts at 100, and
// six taps of 1000 would give 6100, so it stops at the maximum of 5000. Its one celebration comes
// from the user's own result message. A round end during the deal is answered with "end_ok", but
// one that arrives during the shuffle is not, and only "deal_ok" goes out. A result before any
// deal is still taken: it celebrates and sets the money to 250500.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableSceneBadInput,
    testing::Values(
        BadInputCase{"a_decision_tapped_twice_in_one_frame",
                     AcrossStart::MyTurn,
                     {acrossTapTwice(kHitPoint)},
                     {"ST_HD hit"},
                     0,
                     kAcrossMoney},
        BadInputCase{"decisions_tapped_before_the_answer",
                     AcrossStart::MyTurn,
                     {acrossTap(kStandPoint), acrossTap(kStandPoint), acrossTap(kHitPoint),
                      acrossTap(kDoublePoint), acrossTap(kSurrenderPoint)},
                     {"ST_HD stand"},
                     0,
                     kAcrossMoney},
        BadInputCase{"taps_during_the_shuffle_hold",
                     AcrossStart::Seated,
                     {acrossMessage(80, ""), acrossMessage(81, "1 1000"), acrossArrival(83, "312"),
                      acrossWait(1), acrossTap(kHitPoint), acrossTap(kStandPoint), acrossTap(kDoublePoint),
                      acrossWait(6)},
                     {"ST_HD deal_ok"},
                     0,
                     kAcrossMoney},
        BadInputCase{"taps_while_a_card_holds_after_the_users_hand",
                     AcrossStart::MyTurn,
                     {acrossTap(kStandPoint), acrossArrival(92, "1 0"), acrossArrival(82, "2 0 15"),
                      acrossArrival(84, R"(["2K",["1Q","35","2K"],[25,0],2,0,303])"),
                      acrossTapTwice(kHitPoint), acrossTap(kStandPoint)},
                     {"ST_HD stand"},
                     0,
                     kAcrossMoney},
        BadInputCase{"another_seats_turn",
                     AcrossStart::Dealt,
                     {acrossMessage(82, "2 0 15"), acrossTap(kHitPoint), acrossTap(kStandPoint),
                      acrossTap(kDoublePoint)},
                     {},
                     0,
                     kAcrossMoney},
        BadInputCase{"turns_of_no_seat_or_hand",
                     AcrossStart::Dealt,
                     {acrossMessage(82, "3 0 15"), acrossMessage(82, "-1 0 15"), acrossMessage(82, "9 0 15"),
                      acrossMessage(82, "1 7 15"), acrossMessage(82, "1 -1 15"), acrossMessage(82, ""),
                      acrossMessage(82, "x y z"), acrossTap(kHitPoint), acrossTap(kStandPoint)},
                     {},
                     0,
                     kAcrossMoney},
        BadInputCase{"results_for_unknown_seats_and_hands",
                     AcrossStart::Dealt,
                     {acrossMessage(95, "7 0 win 1000 1"), acrossMessage(95, "-1 0 win 1000 1"),
                      acrossMessage(95, "1 2 win 2000 1"), acrossMessage(95, "1 -1 win 2000 1"),
                      acrossMessage(95, "3 0 win 1000 1"), acrossMessage(95, "2147483649 0 win 1000 1"),
                      acrossMessage(95, ""), acrossMessage(95, "1"), acrossMessage(95, "1 0 win"),
                      acrossMessage(95, "1 0 win 2000")},
                     {},
                     0,
                     kAcrossMoney},
        BadInputCase{"a_snapshot_with_seats_hands_and_cards_out_of_range",
                     AcrossStart::Seated,
                     {acrossMessage(97, kAcrossOutOfRangeSnapshot)},
                     {},
                     0,
                     kAcrossMoney},
        BadInputCase{"huge_amounts",
                     AcrossStart::Dealt,
                     {acrossMessage(81, "1 9223372036854775807"), acrossMessage(88, "1 9223372036854775807"),
                      acrossMessage(95, "1 0 win 9223372036854775807 9223372036854775807"),
                      acrossMessage(95, "0 0 win 99999999999999999999 -99999999999999999999"),
                      acrossMessage(95, "2 0 lose -9223372036854775808 -9223372036854775808"),
                      acrossMessage(97, kAcrossHugeSnapshot), acrossWait(3),
                      // The panel, still open, adds chips up to the table's maximum and no further.
                      acrossTap(kPanelLargeChipPoint), acrossTap(kPanelLargeChipPoint),
                      acrossTap(kPanelLargeChipPoint), acrossTap(kPanelLargeChipPoint),
                      acrossTap(kPanelLargeChipPoint), acrossTap(kPanelLargeChipPoint),
                      acrossTap(kPanelConfirmPoint)},
                     {"ST_HD set_bet 5000"},
                     1,
                     kAcrossMostMoney},
        BadInputCase{"a_result_before_any_deal",
                     AcrossStart::Seated,
                     {acrossMessage(95, "1 0 win 2000 250500")},
                     {},
                     1,
                     250500},
        BadInputCase{"the_round_end_in_the_middle_of_the_deal",
                     AcrossStart::Seated,
                     {acrossMessage(80, ""), acrossMessage(81, "1 1000"),
                      acrossMessage(84, R"(["3T",["3T"],[10,0],1,0,310])"),
                      acrossMessage(84, R"(["1Q",["1Q"],[10,0],2,0,309])"), acrossMessage(96, ""),
                      acrossWait(3)},
                     {"ST_HD end_ok"},
                     0,
                     kAcrossMoney},
        BadInputCase{"the_round_end_during_the_shuffle",
                     AcrossStart::Seated,
                     {acrossMessage(80, ""), acrossMessage(81, "1 1000"), acrossArrival(83, "312"),
                      acrossArrival(96, ""), acrossWait(10)},
                     {"ST_HD deal_ok"},
                     0,
                     kAcrossMoney},
        BadInputCase{"a_snapshot_twice_in_the_middle_of_the_users_turn",
                     AcrossStart::MyTurn,
                     {acrossMessage(97, kAcrossHugeSnapshot), acrossMessage(97, kAcrossHugeSnapshot),
                      acrossTapTwice(kHitPoint)},
                     {"ST_HD hit"},
                     0,
                     kAcrossMoney}),
    [](const testing::TestParamInfo<BadInputCase>& test) { return std::string(test.param.name); });

} // namespace
