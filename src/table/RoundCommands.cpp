/*
 * Carries out one server message per static method on the table scene. Each method parses the
 * command's text into fields, an array or a single number, checks the seat and hand it names,
 * records what must be remembered in the shared `GameData`, and then drives the table's layers.
 * Layers and records are looked up at each use and may be null, in which case that step is
 * skipped. A method that needs its own ending writes `command.end`; the others leave it untouched.
 * Flags set by one message steer later ones: a split changes card holds and plate positions until
 * `newRound` lowers it.
 */
#include "table/RoundCommands.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/LobbyDialogParam.h"
#include "data/PlayerData.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/Analytics.h"
#include "table/AnimationPlayer.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/GameMessageLayer.h"
#include "table/GameTipsLayer.h"
#include "table/ItemsLayer.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"
#include "table/SquardCardLayer.h"
#include "table/TableCommandText.h"
#include "table/TableCommands.h"
#include "table/UILayer.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"

#include <cstdint>
#include <limits>
#include <string>

namespace round_commands_detail {

namespace names = notification_names;

// Dialog kinds the round raises through the lobby dialog layer.
constexpr LobbyDialogType kIdleWarningDialog = 20;
// Raised by `tableMinimumNotMet`, which passes the message text on as the dialog's text.
constexpr LobbyDialogType kTableMinimumDialog = 21;
// Raised by `noMoneyForAnyTable`, unless the table already notes that the need to pay was shown.
constexpr LobbyDialogType kNoMoneyDialog = 22;

/// `TotalRound` after the free hands: coaching is over.
constexpr int kRoundAfterCoaching = GameLayer::kLastCoachedRound + 1;

/// The dealer's hand and the places of its first two cards.
constexpr int kDealer = GameData::kDealerSeat;
// Card places within the dealer's hand count from 1. `dealStart` reads the face-up card at this
// place to decide on the peek.
constexpr int kDealerUpCard = 1;
// `dealStart` lays the face-down card here and `dealerCard` later turns the card it finds at the
// same place, so both must use this constant.
constexpr int kDealerHoleCard = 2;
constexpr int kBlackjackTotal = 21;
/// The dealer's bust mark waits until the turned card has landed.
constexpr float kDealerBustMarkDelay = 0.5f;
/// The dealer peeks shortly after the face-down card has landed.
constexpr double kDealerPeekDelay = 0.15;

/// The turn's score plate jumps in place.
constexpr double kTurnJumpSeconds = 1.5;
// In design points. With three jumps in 1.5 seconds, each hop takes half a second.
constexpr double kTurnJumpHeight = 10;
constexpr int kTurnJumps = 3;
/// A stood hand's plate shows its larger total alone after this.
constexpr float kStandScoreDelay = 0.5f;

// The records, or null while there is no data modal. Callers must test the result before touching
// a flag or a bet.
GameData* data()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

// Must hold before a seat is used as an index into `seatBets`, `splitFlags` or `surrenderFlags`.
// It takes 64 bits so that array values can be checked before they are cast to int.
bool isSeat(std::int64_t seat)
{
    return GameData::isPlayerSeat(seat);
}

/// Seats 0 to 2 and the dealer.
bool isTablePoint(std::int64_t seat)
{
    return seat >= 0 && seat <= kDealer;
}

// Hand 0 is a seat's first hand; hand 1 exists once the seat has split.
bool isHand(std::int64_t hand)
{
    return hand == 0 || hand == 1;
}

// The object is optional: notices such as the sit unlock carry none.
void post(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void postDialog(LobbyDialogType type, const std::string& text)
{
    post(names::NotifyShowLobbyDialog, LobbyDialogParam::create(type, text.c_str()));
}

/// The shoe's count as the table shows it.
void postCardsLeft(std::int64_t cards)
{
    post(names::NotifyLeftCardString, engine::BoxedString::create(MoneyUtility::getCurrencyString(cards)));
}

// Null when the table has no players layer, so each caller tests the box before using it.
Player* seatBox(GameLayer& table, int seat)
{
    PlayersLayer* players = table.getPlayersLayer();
    return players ? players->getPlayerByPos(seat) : nullptr;
}

UILayer* actionBar()
{
    return UILayer::uiLayer();
}

// Does nothing when no action bar exists, which lets callers set the menu without a check of their
// own.
void menuSetting(UILayer::MenuState state)
{
    if (UILayer* bar = actionBar()) bar->menuSetting(state);
}

// Tells the bar that a command on a hand has come in. Callers do this before they check the seat,
// so the flag goes up even when the rest of the message is skipped.
void menuCommandReceived()
{
    if (UILayer* bar = actionBar()) bar->setHaveRecieveMenuCmd(true);
}

// Twice the bet, held at the limits of 64 bits because signed overflow is undefined. The largest
// bet that still doubles exactly is 4611686018427387903, giving 9223372036854775806; one more
// yields the maximum instead.
std::int64_t doubled(std::int64_t bet)
{
    if (bet > std::numeric_limits<std::int64_t>::max() / 2) return std::numeric_limits<std::int64_t>::max();
    if (bet < std::numeric_limits<std::int64_t>::min() / 2) return std::numeric_limits<std::int64_t>::min();
    return bet * 2;
}

} // namespace round_commands_detail

namespace round_cmd = round_commands_detail;

// Fields: seat, money. The record is written before the box is refreshed, so the new amount is
// already there when the refresh runs.
void RoundCommands::otherSeatMoney(TableCommandRun& command)
{
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    // The user's own money comes from the profile messages.
    if (command.table.isMySeat(seat) || !round_cmd::isSeat(seat)) return;
    if (PlayerData* record = round_cmd::data() ? round_cmd::data()->getPlayerDataByPos(seat) : nullptr)
        record->setCMoney(fields.int64(1));
    if (Player* box = round_cmd::seatBox(command.table, seat)) box->refreshPlayerChip();
}

// Clears the table for the next deal. Bets are not touched here: `betPlaced` overwrites them and
// `seatVacated` zeroes them.
void RoundCommands::newRound(TableCommandRun& command)
{
    GameLayer& table = command.table;
    if (UILayer* bar = round_cmd::actionBar()) bar->setHavePlayed(false);
    if (GameData* records = round_cmd::data()) {
        // The split flags must be down before new plates are placed, since `ScoreLayer` picks a
        // seat's single or split point by them. `playerCard` also reads the user's flag to choose
        // its hold.
        records->splitFlags.fill(false);
        records->surrenderFlags.fill(false);
    }
    if (table.getPlayersLayer()) table.getPlayersLayer()->resetAllPlayers();
    if (table.getPokersLayer()) table.getPokersLayer()->removeAllPokerCard();
    if (table.getChipsLayer()) table.getChipsLayer()->removeAllChipSet();
    if (table.getScoreLayer()) table.getScoreLayer()->removeAllScoreSet();
    if (table.getResultLayer()) table.getResultLayer()->removeAllResult();
}

// Fields: seat, amount. Without an action bar the whole message is skipped, including the record
// and the chip.
void RoundCommands::betPlaced(TableCommandRun& command)
{
    if (!round_cmd::actionBar()) return;
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    const std::int64_t amount = fields.int64(1);
    if (!round_cmd::isSeat(seat)) return;
    // Replaces the seat's bet rather than adding to it. `insuranceOffer` and `doubleDown` later
    // read this value.
    if (GameData* records = round_cmd::data()) records->seatBets[static_cast<std::size_t>(seat)] = amount;
    if (ChipsLayer* chips = command.table.getChipsLayer())
        chips->throwChip(seat, 0, amount, ChipSet::kHandStake, 0, 0);
    // Counts only the user's own rounds, and only those with a stake above zero. The count is what
    // `freeHandsOver` later moves past the coached rounds.
    if (command.table.isMySeat(seat) && amount > 0)
        command.table.setTotalRound(command.table.getTotalRound() + 1);
}

// Comes in two forms, told apart by the number of fields: seat and hand alone set only the menu,
// while a third field, the length of the turn's progress, starts a full turn. Any other number of
// fields is ignored.
void RoundCommands::turn(TableCommandRun& command)
{
    if (!round_cmd::actionBar()) return;
    GameLayer& table = command.table;
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    const int hand = fields.int32(1);
    // The short form returns before the range check; it uses the seat only to compare it with the
    // user's and never as an index.
    if (fields.count() == 2) {
        round_cmd::menuSetting(table.isMySeat(seat) ? UILayer::kMenuMyTurn : UILayer::kMenuHidden);
        return;
    }
    if (fields.count() != 3 || !round_cmd::isSeat(seat) || !round_cmd::isHand(hand)) return;

    PlayersLayer* players = table.getPlayersLayer();
    ScoreLayer* scores = table.getScoreLayer();
    // The progress of the previous turn must end before the new one starts below.
    if (players) players->stopProgress();
    if (table.isMySeat(seat)) {
        round_cmd::menuSetting(UILayer::kMenuMyTurn);
        MusicUtility::playEffect("yourturn.mp3");
        // Does not create a plate: the tip needs a hand's real totals, and a new plate would have
        // none.
        ScoreSet* plate = scores ? scores->readScoreSetByInfo(seat, hand, false) : nullptr;
        if (table.isCoaching() && plate)
            table.replaceTip(
                GameTipsLayer::create(plate->getBiggerScore(), plate->getSmallerScore(), seat, hand));
    } else {
        round_cmd::menuSetting(UILayer::kMenuHidden);
    }
    // The seat and hand now in turn. `roundEnd` and `seatVacated` set both back to -1, meaning
    // nobody's turn.
    table.setnowPlayerPos(seat);
    table.setnowPlayerIdx(hand);
    if (players) {
        players->startProgress(static_cast<float>(fields.int32(2)), seat);
        players->playTurnToSelfAnimation(seat);
    }
    // Here a missing plate is created. The jump has a zero offset, so the plate lands where it
    // started.
    if (ScoreSet* plate = scores ? scores->readScoreSetByInfo(seat, hand, true) : nullptr)
        plate->runAction(engine::JumpBy::create(round_cmd::kTurnJumpSeconds, engine::Point{},
                                                round_cmd::kTurnJumpHeight, round_cmd::kTurnJumps));
}

// The text is one number, the shoe's card total, stored before the shoe's animation starts.
void RoundCommands::shuffle(TableCommandRun& command)
{
    if (GameData* records = round_cmd::data()) records->setTotalCardNumber(tableCommandInt(command.text));
    if (SquardCardLayer* shoe = command.table.getSquardCardLayer()) shoe->startSendCard();
}

// Array layout: 0 card code, 1 a list whose length is passed on as the card's place in the hand, 2
// the larger and smaller totals, 3 seat, 4 hand, 5 cards left in the shoe.
void RoundCommands::playerCard(TableCommandRun& command)
{
    GameLayer& table = command.table;
    round_cmd::menuCommandReceived();
    const TableCommandArray card(command.text);
    if (card.isArray()) {
        const std::int64_t left = card.int64At(5);
        // A count of 0 is not posted, so the number on show stays.
        if (left != 0) round_cmd::postCardsLeft(left);
        const std::int64_t seat = card.int64At(3);
        const std::int64_t hand = card.int64At(4);
        // Seat and hand are checked as 64-bit values first; casting before the check could fold a
        // huge number into a valid seat.
        if (round_cmd::isSeat(seat) && round_cmd::isHand(hand) && table.getPokersLayer()) {
            table.getPokersLayer()->dellingCard(card.textAt(0), static_cast<int>(seat),
                                                static_cast<int>(hand), static_cast<int>(card.lengthAt(1)),
                                                card.intAt(2, 0), card.intAt(2, 1));
        }
    }
    // Only the user's own split lengthens the hold, whoever gets the card; a
    // user without a seat at this layer has no split flag.
    const int mySeat = table.getMyPos();
    // The flag is read for the user's seat, not for the seat that got the card. If the user sits
    // at 2 and has split, a card for seat 0 also takes the longer hold.
    GameData* records = round_cmd::data();
    const bool split =
        records && round_cmd::isSeat(mySeat) && records->splitFlags[static_cast<std::size_t>(mySeat)];
    // Set outside the array check, so the command holds even when the text was no array or the
    // card was skipped.
    command.end = split ? TableCommandEnd::holdFor(table_hold::kPlayerCardAfterSplit, "BJ_hitP 0.4秒")
                        : TableCommandEnd::holdFor(table_hold::kPlayerCard, "BJ_hitP 0.2秒");
}

// Array layout: 0 card code, 1 a list whose length is passed on as the card's place, 2 the larger
// and smaller totals, 3 is 1 when the face-down card is to be turned, 4 cards left in the shoe.
void RoundCommands::dealerCard(TableCommandRun& command)
{
    GameLayer& table = command.table;
    // The dealer acts once no seat is in turn, so any running progress ends first.
    if (table.getPlayersLayer()) table.getPlayersLayer()->stopProgress();
    const TableCommandArray card(command.text);
    PokersLayer* pokers = table.getPokersLayer();
    ResultLayer* results = table.getResultLayer();
    if (card.isArray()) {
        const std::int64_t left = card.int64At(4);
        if (left != 0) round_cmd::postCardsLeft(left);
        const std::string code = card.textAt(0);
        const int largest = card.intAt(2, 0);
        const int smallest = card.intAt(2, 1);
        bool blackjack = false;
        // Turning uses the card `dealStart` laid face down; with any other value a new card is
        // dealt. If that card is not found, nothing is turned, but the totals are still judged
        // below.
        if (card.intAt(3) == 1) {
            if (PokerCard* hole =
                    pokers ? pokers->readPokerByIndex(round_cmd::kDealer, 0, round_cmd::kDealerHoleCard)
                           : nullptr) {
                // The totals go onto the card before the turn begins, so they are in place
                // whenever the turn needs them.
                hole->setLargestScore(largest);
                hole->setSmallestScore(smallest);
                hole->turnCardToColor(code);
            }
            // Only a 21 reached by turning the face-down card is marked as a blackjack. A 21
            // completed by a later dealt card gets no mark.
            if (largest == round_cmd::kBlackjackTotal) {
                blackjack = true;
                if (results)
                    results->showResultWithAni(ResultSet::kBlackjack, round_cmd::kDealer, 0, 1, 0.0f, false);
            }
        } else if (pokers) {
            pokers->dellingCard(code, round_cmd::kDealer, 0, static_cast<int>(card.lengthAt(1)), largest,
                                smallest);
        }
        // Exactly 21 is no bust. With 10, 6 and 9 the total is 25, and the bust mark appears after
        // half a second.
        if (!blackjack && largest > round_cmd::kBlackjackTotal && results)
            results->showResultWithAni(ResultSet::kBust, round_cmd::kDealer, 0, 0,
                                       round_cmd::kDealerBustMarkDelay, false);
    }
    // No seat can act while the dealer draws, whatever the text held.
    round_cmd::menuSetting(UILayer::kMenuHidden);
    // A list of one card marks the dealer's first card, which has its own hold; every other length
    // takes the general one.
    command.end = card.lengthAt(1) == 1
                      ? TableCommandEnd::holdFor(table_hold::kDealerFirstCard, "BJ_hitD 0.8秒")
                      : TableCommandEnd::holdFor(table_hold::kDealerCard, "BJ_hitD 1秒");
}

// Lays the dealer's face-down card and, if the face-up card allows a blackjack, schedules the
// peek. The array's first element is the shoe's count, posted here even when it is 0.
void RoundCommands::dealStart(TableCommandRun& command)
{
    GameLayer& table = command.table;
    const TableCommandArray shoe(command.text);
    if (shoe.isArray()) {
        round_cmd::postCardsLeft(shoe.int64At(0));
        if (PokersLayer* pokers = table.getPokersLayer()) {
            pokers->dellingDefaultCard(round_cmd::kDealer, 0, round_cmd::kDealerHoleCard);
            // An ace or a ten-value card up: the dealer peeks for a blackjack.
            PokerCard* up = pokers->readPokerByIndex(round_cmd::kDealer, 0, round_cmd::kDealerUpCard);
            // A missing face-up card gives an empty code, which matches neither test below, so no
            // peek follows.
            const std::string code = up ? up->getGameColor() : std::string();
            // The rank is read from the second character, so the length is tested first. A ten is
            // matched by the letter T, which leaves '1' to the ace.
            const bool ace = code.size() >= 2 && code[1] == '1';
            const bool tenValue = code.find_first_of("TJQK") != std::string::npos;
            if (ace || tenValue) {
                // The delay lets the face-down card land first. The timer is set on the same table
                // that the callback refers to.
                table.scheduleOnce(
                    "scheduleSquintCard",
                    [&table](double elapsed) { table.scheduleSquintCard(static_cast<float>(elapsed)); },
                    round_cmd::kDealerPeekDelay);
            }
        }
    }
    // Logged for every start message, even when the text was no array.
    engine::getAnalytics().logEvent("gamestart");
}

// Offers insurance to the user alone. The user must be seated, have a recorded bet above zero and
// have chips lying on hand 0; if one of these fails, neither the progress nor the menu starts.
void RoundCommands::insuranceOffer(TableCommandRun& command)
{
    GameLayer& table = command.table;
    GameData* records = round_cmd::data();
    const int seat = table.getCurrentSeat();
    if (!records || !records->getHaveMe() || !table.isMySeat(seat) || !round_cmd::isSeat(seat)) return;
    // Safe as an index only because the line above has already checked the seat; keep that order.
    if (records->seatBets[static_cast<std::size_t>(seat)] <= 0) return;
    ChipsLayer* chips = table.getChipsLayer();
    if (!chips || !chips->checkChipSet(seat, 0)) return;
    // The text is a single number, the length of the progress. It runs on the seat's own box,
    // where `insuranceBet` stops it.
    if (Player* box = round_cmd::seatBox(table, seat)) box->startProgress(tableCommandInt(command.text));
    round_cmd::menuSetting(UILayer::kMenuInsurance);
    if (table.isCoaching()) table.replaceTip(GameTipsLayer::createWithType(GameTipsBtnType::Insurance, 0));
}

// Fields: seat, stake. The stake goes down as its own kind of chip set, and `seatBets` keeps the
// hand's bet alone.
void RoundCommands::insuranceBet(TableCommandRun& command)
{
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    if (!round_cmd::isSeat(seat)) return;
    if (ChipsLayer* chips = command.table.getChipsLayer())
        chips->throwChip(seat, 0, fields.int64(1), ChipSet::kInsuranceStake, 0, 0);
    if (Player* box = round_cmd::seatBox(command.table, seat)) {
        box->setPlayerState(Player::kStateInsurance);
        box->stopProgress();
    }
}

// Fields: seat, amount won. On the normal path `command.end` is left as it was, because the chip
// flight releases the engine.
void RoundCommands::insuranceWon(TableCommandRun& command)
{
    GameLayer& table = command.table;
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    ChipsLayer* chips = table.getChipsLayer();
    if (!round_cmd::isSeat(seat) || !chips) {
        // Nothing will fly, so nothing would release the engine.
        command.end = TableCommandEnd::continueAtOnce();
        table.busydone();
        return;
    }
    // One amount feeds both the result mark and the chips that fly.
    const std::int64_t amount = fields.int64(1);
    if (ResultLayer* results = table.getResultLayer())
        results->showResultWithAni(ResultLayer::getResultTypeByString("insurance"), seat, 0, amount, 0.0f,
                                   true);
    chips->winInsuranceChip(seat, amount);
}

// The message names no seat here, and the call passes none to the chips layer.
void RoundCommands::insuranceLost(TableCommandRun& command)
{
    if (ChipsLayer* chips = command.table.getChipsLayer()) chips->loseInsuranceChip();
}

// Splits cards, chips and score plate of one seat. The text is the seat number alone.
void RoundCommands::split(TableCommandRun& command)
{
    GameLayer& table = command.table;
    round_cmd::menuCommandReceived();
    const int seat = tableCommandInt(command.text);
    if (!round_cmd::isSeat(seat)) return;
    // Must come before the plates are split: `getScorePosition` looks at this flag, and with it
    // still down both plates would slide to the seat's single point.
    if (GameData* records = round_cmd::data()) records->splitFlags[static_cast<std::size_t>(seat)] = true;
    if (Player* box = round_cmd::seatBox(table, seat)) box->setPlayerState(Player::kStateSplit);
    if (table.getPokersLayer()) table.getPokersLayer()->splitPokersByPos(seat);
    if (table.getChipsLayer()) table.getChipsLayer()->splitChipSetByPos(seat);
    if (table.getScoreLayer()) table.getScoreLayer()->splitScoreByPos(seat);
}

// Fields: seat, hand. The user's menu is hidden before the range check, so a faulty hand number
// does not leave it open.
void RoundCommands::stand(TableCommandRun& command)
{
    GameLayer& table = command.table;
    round_cmd::menuCommandReceived();
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    const int hand = fields.int32(1);
    if (table.isMySeat(seat)) round_cmd::menuSetting(UILayer::kMenuHidden);
    if (!round_cmd::isSeat(seat) || !round_cmd::isHand(hand)) return;
    if (Player* box = round_cmd::seatBox(table, seat)) box->stopProgress();
    ScoreLayer* scores = table.getScoreLayer();
    // After the delay a plate that reads 7/17 shows 17 only, since a stood hand counts its larger
    // total.
    if (ScoreSet* plate = scores ? scores->readScoreSetByInfo(seat, hand, true) : nullptr)
        plate->setScoreStringWithDelay(round_cmd::kStandScoreDelay);
}

// The text is the seat number alone. The user's own double is noted on the table, and the menu is
// hidden at the end for every seat.
void RoundCommands::doubleDown(TableCommandRun& command)
{
    GameLayer& table = command.table;
    round_cmd::menuCommandReceived();
    const int seat = tableCommandInt(command.text);
    if (table.isMySeat(seat)) table.setWasClickDouble(true);
    if (round_cmd::isSeat(seat)) {
        if (Player* box = round_cmd::seatBox(table, seat)) box->setPlayerState(Player::kStateDouble);
        if (GameData* records = round_cmd::data()) {
            // A reference into the records, so assigning to it below changes the stored bet.
            std::int64_t& bet = records->seatBets[static_cast<std::size_t>(seat)];
            // Keeps the old bet, which is exactly what a double adds. With 500 recorded,
            // `seatBets` becomes 1000 while the chips thrown are worth 500; taken after the
            // doubling, it would throw 1000.
            const std::int64_t added = bet;
            bet = round_cmd::doubled(bet);
            if (ChipsLayer* chips = table.getChipsLayer())
                chips->throwChip(seat, 0, added, ChipSet::kHandStake, 0, 0);
        }
    }
    round_cmd::menuSetting(UILayer::kMenuHidden);
}

// Records the surrender and marks the box; no chips move here. `newRound` lowers the flag again.
void RoundCommands::surrender(TableCommandRun& command)
{
    round_cmd::menuCommandReceived();
    const int seat = tableCommandInt(command.text);
    if (round_cmd::isSeat(seat)) {
        if (GameData* records = round_cmd::data())
            records->surrenderFlags[static_cast<std::size_t>(seat)] = true;
        if (Player* box = round_cmd::seatBox(command.table, seat))
            box->setPlayerState(Player::kStateSurrender);
    }
    round_cmd::menuSetting(UILayer::kMenuHidden);
}

// Winds the table down with fades and returning cards, where `newRound` clears all that is left
// outright.
void RoundCommands::roundEnd(TableCommandRun& command)
{
    GameLayer& table = command.table;
    table.setnowPlayerIdx(-1);
    table.setnowPlayerPos(-1);
    if (table.getScoreLayer()) table.getScoreLayer()->removeAllScoreSet();
    if (table.getResultLayer()) table.getResultLayer()->removeAllResultWithFade();
    if (table.getChipsLayer()) table.getChipsLayer()->removeUnusedChip();
    if (table.getPokersLayer()) table.getPokersLayer()->allPokerCardBack();
}

// The text's first field is the reward. Above zero the closing tip is the gift with that amount,
// otherwise the plain ending.
void RoundCommands::freeHandsOver(TableCommandRun& command)
{
    GameLayer& table = command.table;
    const std::int64_t reward = TableCommandFields(command.text).int64(0);
    // Set rather than counted up, so coaching ends even if fewer hands were played than planned.
    table.setTotalRound(round_cmd::kRoundAfterCoaching);
    // The closing tip shows whatever the count was.
    table.replaceTip(reward > 0 ? GameTipsLayer::createWithType(GameTipsBtnType::IntroductionGift, reward)
                                : GameTipsLayer::createWithType(GameTipsBtnType::IntroductionOver, 0));
}

// If the table has already shown that the user needs to pay, the command ends idle and no second
// dialog opens.
void RoundCommands::noMoneyForAnyTable(TableCommandRun& command)
{
    if (command.table.getHadShowNeedPay()) {
        command.end = TableCommandEnd::idle();
        return;
    }
    round_cmd::postDialog(round_cmd::kNoMoneyDialog, "");
}

// Sends the user back to choosing a bet. The text is not read.
void RoundCommands::betAboveAssets(TableCommandRun& /*command*/)
{
    round_cmd::post(round_cmd::names::NotifyGameSimpleAlert,
                    engine::BoxedString::create(
                        LocalizedStringFromTable("您設定的投注籌碼已超過資產，請重新設定", "gameString")));
    // Opening is posted before the reset, so a bet layer that comes up at once is there to hear
    // the reset.
    round_cmd::post(round_cmd::names::NotifyOpenUIBetLayer, engine::BoxedBool::create(true));
    round_cmd::post(round_cmd::names::NotifyResetBetMoney);
}

void RoundCommands::tableMinimumNotMet(TableCommandRun& command)
{
    round_cmd::postDialog(round_cmd::kTableMinimumDialog, command.text);
}

void RoundCommands::resetTable(TableCommandRun& command)
{
    command.table.initGame();
}

void RoundCommands::stopTimers(TableCommandRun& command)
{
    if (command.table.getPlayersLayer()) command.table.getPlayersLayer()->stopProgress();
}

// The text is the seat number alone. There is no early return: every path must reach `busydone` at
// the end.
void RoundCommands::seatVacated(TableCommandRun& command)
{
    GameLayer& table = command.table;
    const int seat = tableCommandInt(command.text);
    if (round_cmd::isSeat(seat)) {
        // With the bet at zero, `insuranceOffer` makes no offer on this seat.
        if (GameData* records = round_cmd::data()) records->seatBets[static_cast<std::size_t>(seat)] = 0;
    }
    // Nobody is in turn after this, even if the vacated seat was not the one acting.
    table.setnowPlayerPos(-1);
    table.setnowPlayerIdx(-1);
    // Only the seat announced now counts; a user already announced standing is not warned.
    if (table.isMySeat(seat)) {
        if (table.getHadShowNeedPay() || table.getIsReplaceRoomFlag()) {
            // Leaving or out of money: no warning.
        } else if (table.getWasClickStand()) {
            // The user asked to stand up, so no warning is due. The flag is used up here, and a
            // later removal is judged afresh.
            table.setWasClickStand(false);
        } else if (!table.getIdleDialogShown() && round_cmd::actionBar()) {
            // Raised before the dialog is posted, so a repeated message finds it set and opens no
            // second warning.
            table.setIdleDialogShown(true);
            round_cmd::postDialog(round_cmd::kIdleWarningDialog, "");
        }
        // The sit buttons unlock in each of the cases above, warned or not.
        round_cmd::post(round_cmd::names::NotifyOpenSitLock);
    }
    table.busydone();
}

// Fields: seat, points gained. Zero or negative points show nothing.
void RoundCommands::experienceGained(TableCommandRun& command)
{
    const TableCommandFields fields(command.text);
    const int seat = fields.int32(0);
    const int exp = fields.int32(1);
    if (exp <= 0 || !round_cmd::isSeat(seat)) return;
    if (ItemsLayer* items = command.table.getItemsLayer()) items->getExp(seat, exp);
}

// The text is the seat number alone. The sound waits for the loading view to be gone, while the
// level-up display does not.
void RoundCommands::levelUp(TableCommandRun& command)
{
    const int seat = tableCommandInt(command.text);
    if (!round_cmd::isSeat(seat)) return;
    if (ItemsLayer* items = command.table.getItemsLayer()) items->getLvUp(seat);
    if (command.table.getRemovedLoadingView()) MusicUtility::playEffect("levelUp.mp3");
}

// Array layout: 0 seat, 1 the line of chat.
void RoundCommands::chatLine(TableCommandRun& command)
{
    const TableCommandArray line(command.text);
    const std::int64_t seat = line.int64At(0);
    if (!line.isArray() || !round_cmd::isSeat(seat)) return;
    if (GameMessageLayer* chat = command.table.getGameMessageLayer())
        chat->showMessage(line.textAt(1), static_cast<int>(seat));
}

// Array layout: 0 seat, 1 the emoticon, passed on as text.
void RoundCommands::emoticon(TableCommandRun& command)
{
    const TableCommandArray mood(command.text);
    const std::int64_t seat = mood.int64At(0);
    if (!mood.isArray() || !round_cmd::isSeat(seat)) return;
    if (AnimationPlayer* player = command.table.getAnimationPlayer())
        player->playEmoticon(mood.textAt(1), static_cast<int>(seat));
}

// Array layout: 0 the seat it starts from, 1 the gesture, 2 the seat it goes to. The dealer is
// allowed at either end.
void RoundCommands::motion(TableCommandRun& command)
{
    GameLayer& table = command.table;
    const TableCommandArray gesture(command.text);
    if (!gesture.isArray()) return;
    // The seats come as texts; a number reads the same.
    const int from = tableCommandInt(gesture.textAt(0));
    // Taken from index 2, because the gesture stands between the two seats.
    const int to = tableCommandInt(gesture.textAt(2));
    if (!round_cmd::isTablePoint(from) || !round_cmd::isTablePoint(to)) return;
    PlayersLayer* players = table.getPlayersLayer();
    AnimationPlayer* player = table.getAnimationPlayer();
    if (!players || !player) return;
    player->playSuper(gesture.textAt(1), players->getPlayerPointByPos(from),
                      players->getPlayerPointByPos(to));
}

void RoundCommands::sitFailed(TableCommandRun& /*command*/)
{
    // The table round_cmd::data has already raised the dialog; only the sit buttons unlock.
    round_cmd::post(round_cmd::names::NotifyOpenSitLock);
}
