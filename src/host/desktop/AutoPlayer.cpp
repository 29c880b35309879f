#include "host/desktop/AutoPlayer.h"

#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/node/Scene.h"
#include "engine/widgets/MenuItem.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyTableLayer.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "server/rules/BasicStrategy.h"
#include "table/UIBetLayer.h"
#include "table/UILayer.h"

#include <algorithm>

namespace desktop {
namespace {

/// The login screen's guest button is tried again this often while its curtain takes the taps.
constexpr double kLoginRetrySeconds = 1.0;
/// Quick play is tapped again this long after a tap that led nowhere (a pop-up took it).
constexpr double kQuickPlayRetrySeconds = 5.0;

/// A whole tap at the button's place, delivered as a transcript's Tap line
/// is: its design point, mapped through the running view to frame pixels.
bool tapButton(const engine::Node* button)
{
    if (!button || !button->getParent() || !button->isVisibleInHierarchy()) return false;
    const engine::Point point = button->getParent()->convertToWorldSpace(button->getPosition());
    char text[64];
    std::snprintf(text, sizeof text, "%.4f %.4f", point.x, point.y);
    return deliverTouch(TranscriptLine{0, "Tap", 0, text});
}

bool offers(const std::string& offered, const std::string& name)
{
    return (" " + offered + " ").find(" " + name + " ") != std::string::npos;
}

} // namespace

AutoPlayer::AutoPlayer(int rounds, std::FILE* out) : watcher_(out), rounds_(rounds), out_(out) {}

bool AutoPlayer::fail(const std::string& why)
{
    failure_ = why;
    return false;
}

AutoPlayer::Outcome AutoPlayer::frame(double now, int loginsStarted)
{
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!dynamic_cast<const LoginScene*>(running)) {
        loginScene_ = nullptr;
    } else if (running != loginScene_) {
        loginScene_ = running;
        loginsBeforeScene_ = loginsStarted;
    }
    // Away from a table, the next one starts its seatless time afresh.
    if (!UILayer::uiLayer()) seatlessBar_ = nullptr;
    if (UILayer::uiLayer()) {
        if (roundClockFrom_ < 0) roundClockFrom_ = now;
        atTable(now);
    } else if (dynamic_cast<const LoginScene*>(running)) {
        atLogin(now, loginsStarted);
    } else if (dynamic_cast<const LobbyScene*>(running)) {
        atLobby(now);
    }
    // The round's bound counts from the last round's end or from the latest seat, whichever came
    // last: a seat taken again after a lost connection starts it afresh.
    if (watcher_.roundsPlayed() != roundsSeen_ || watcher_.seatsTaken() != seatsClocked_) {
        roundsSeen_ = watcher_.roundsPlayed();
        seatsClocked_ = watcher_.seatsTaken();
        if (roundClockFrom_ >= 0) roundClockFrom_ = now;
    }
    if (roundsSeen_ >= rounds_) return Outcome::Done;
    if (roundClockFrom_ < 0 && now > kReachTableSeconds) {
        fail("no seat at a table within " + std::to_string(static_cast<int>(kReachTableSeconds)) + " s");
        return Outcome::Failed;
    }
    if (roundClockFrom_ >= 0 && now - roundClockFrom_ > kRoundSeconds) {
        fail("round " + std::to_string(roundsSeen_ + 1) + " did not end within " +
             std::to_string(static_cast<int>(kRoundSeconds)) + " s");
        return Outcome::Failed;
    }
    return Outcome::Playing;
}

void AutoPlayer::atLogin(double now, int loginsStarted)
{
    if (loginsStarted != loginsSeen_) {
        loginsSeen_ = loginsStarted;
        loginStartedAt_ = now;
    }
    // A login that has not left the screen in this long failed (its box was shown): a person taps again.
    const bool loginUnderWay =
        loginsStarted > loginsBeforeScene_ && now - loginStartedAt_ < kLoginWaitSeconds;
    if (loginUnderWay || now < nextTapAt_) return;
    const auto* login = static_cast<const LoginScene*>(engine::Director::getInstance()->getRunningScene());
    const LoginLayer* layer = login->getLoginLayer();
    if (layer && tapButton(layer->getGuestButton()) && out_)
        std::fprintf(out_, "%6.2f s  player: taps the guest login\n", now);
    nextTapAt_ = now + kLoginRetrySeconds;
}

void AutoPlayer::atLobby(double now)
{
    if (now < nextTapAt_) return;
    const auto* lobby = static_cast<const LobbyScene*>(engine::Director::getInstance()->getRunningScene());
    const LobbyLayer* layer = lobby->getLobbyLayer();
    const LobbyTableLayer* tables = layer ? layer->getTableLayer() : nullptr;
    if (tables && tapButton(tables->getPlayButton()) && out_)
        std::fprintf(out_, "%6.2f s  player: taps quick play\n", now);
    nextTapAt_ = now + kQuickPlayRetrySeconds;
}

void AutoPlayer::placeBet(double now)
{
    if (now < betStepAt_) return;
    UILayer* bar = UILayer::uiLayer();
    UIBetLayer* panel = bar->getBetLayer();
    if (!panel) return;
    constexpr double kPanelSlideSeconds = 1.0;
    constexpr double kTapGapSeconds = 0.3;
    switch (betStep_) {
    case 0:
        if (!panel->isOpen()) tapButton(bar->getBetButton());
        betStep_ = 1;
        betStepAt_ = now + kPanelSlideSeconds;
        return;
    case 1:
        tapButton(panel->getButton(UIBetLayer::Button::Clean));
        tapButton(panel->getButton(UIBetLayer::Button::SmallChip));
        betStep_ = 2;
        betStepAt_ = now + kTapGapSeconds;
        return;
    default:
        if (tapButton(panel->getButton(UIBetLayer::Button::Confirm)) && out_)
            std::fprintf(out_, "%6.2f s  player: bets %lld a round\n", now,
                         static_cast<long long>(panel->getBetMoney()));
        betStep_ = 0;
        stakedAtBet_ = watcher_.roundsStaked();
        // Checked again once a round had time to start with it.
        betStepAt_ = now + kBetAgainSeconds;
        return;
    }
}

void AutoPlayer::atTable(double now)
{
    UILayer* bar = UILayer::uiLayer();
    // Stood up (an idle seat whose bet could not be placed, a table that lost the user): a person would
    // go back to the lobby and take quick play again.
    if (watcher_.userSeat() >= 0 || bar != seatlessBar_) {
        seatlessBar_ = watcher_.userSeat() >= 0 ? nullptr : bar;
        seatlessSince_ = now;
    } else if (now - seatlessSince_ >= kSeatlessSeconds) {
        if (out_)
            std::fprintf(out_, "%6.2f s  player: no seat for %d s: back to the lobby\n", now,
                         static_cast<int>(kSeatlessSeconds));
        seatlessSince_ = now;
        bar->notifyToLobbyProcess(nullptr);
        return;
    }
    // A new seat (another table, or a seat again after the connection was lost) has no standing bet.
    if (watcher_.seatsTaken() != seatsSeen_) {
        seatsSeen_ = watcher_.seatsTaken();
        stakedAtBet_ = -1;
        betStep_ = 0;
        betStepAt_ = 0;
    }
    // Seated and no bet placed for this seat yet, or no round with a stake since the last one: bet.
    const bool betLedNowhere =
        stakedAtBet_ >= 0 && watcher_.roundsStaked() == stakedAtBet_ && (betStep_ > 0 || now >= betStepAt_);
    if (watcher_.userSeat() >= 0 && (stakedAtBet_ < 0 || betLedNowhere) && !watcher_.inRound()) {
        placeBet(now);
    }
    const std::string offered = offeredDecisions();
    if (offers(offered, "no insurance")) {
        if (tapButton(bar->getInsuranceNoButton())) watcher_.note("insurance offered: declined");
        return;
    }
    const auto& asked = watcher_.asked();
    if (!asked || !(offers(offered, "hit") || offers(offered, "stand"))) return;
    const WatchedHand& hand = watcher_.hand(asked->hand);
    const server::rules::Offered choices{offers(offered, "double"), offers(offered, "split"),
                                         offers(offered, "surrender")};
    const int pairRank = hand.cards.size() == 2 && cardValue(hand.cards[0]) == cardValue(hand.cards[1])
                             ? cardValue(hand.cards[0])
                             : 0;
    // An up card not seen (it always comes before a decision) counts as a ten, the likeliest.
    const int dealerUp = watcher_.dealerUpValue() > 0 ? watcher_.dealerUpValue() : 10;
    using server::rules::Decision;
    const Decision decision = server::rules::basicStrategyByTotals(
        hand.largest, hand.smallest, pairRank, dealerUp, server::rules::RuleSet::game(), choices);
    engine::MenuItemSprite* button = bar->getStandButton();
    const char* name = "stand";
    switch (decision) {
    case Decision::Hit:
        button = bar->getHitButton();
        name = "hit";
        break;
    case Decision::Stand:
        break;
    case Decision::Double:
        button = bar->getDoubleButton();
        name = "double";
        break;
    case Decision::Split:
        button = bar->getSplitButton();
        name = "split";
        break;
    case Decision::Surrender:
        button = bar->getSurrenderButton();
        name = "surrender";
        break;
    }
    if (tapButton(button)) watcher_.answered(name);
}

} // namespace desktop
