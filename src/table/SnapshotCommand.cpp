// The table snapshot: rebuilds a round in play for a user who joins or returns to the table mid-round.
#include "table/RoundCommands.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "engine/base/BoxedValue.h"
#include "engine/json/JsonParse.h"
#include "engine/notify/NotificationCenter.h"
#include "table/ChipMoney.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/HandPlace.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ResultSet.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"
#include "table/TableCommands.h"
#include "toolkit/JsonValueUtility.h"

#include <json/value.h>

#include <cstdint>
#include <string>

namespace snapshot_detail {

using Reader = JsonValueUtility;

/// The longest hand there is: twenty-one aces and the card that busts them.
/// A longer card list is not a hand, and its extra cards are not drawn.
constexpr Json::ArrayIndex kMostCardsInHand = 22;
/// The dealer's face-down card, which a one-card dealer hand still has.
constexpr int kDealerHoleCard = 2;
/// A hand object without a state was settled as lost.
constexpr const char* kStateWhenAbsent = "lose";

GameData* records()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
}

using json_walk::element;
using json_walk::member;

bool flagSet(const Json::Value& seat, const char* key)
{
    return Reader::getIntValueByJsonValue(member(seat, key)) == 1;
}

/// What a settled hand's mark shows as returned to the seat: nothing for a
/// loss (the mark then shows the stake as lost), half the bet back for a
/// surrender, the bet for a push, the bet and 3:2 for a blackjack, and twice
/// the bet for any other win. A seat without a bet got nothing back.
std::int64_t settledAmount(ResultSet::ResultType type, std::int64_t bet)
{
    if (bet <= 0) return 0;
    const std::int64_t twice = chip_money::add(bet, bet);
    switch (type) {
    case ResultSet::kLose:
    case ResultSet::kBust:
        return 0;
    case ResultSet::kSurrender:
        return bet / 2;
    case ResultSet::kPush:
        return bet;
    case ResultSet::kBlackjack:
        return chip_money::add(twice, bet / 2);
    default:
        return twice;
    }
}

/// The score pair [larger, smaller] onto the hand's plate; an empty pair leaves the plate unset.
void showScore(ScoreLayer* scores, int seat, int hand, const Json::Value& pair)
{
    if (!scores || !pair.isArray() || pair.empty()) return;
    if (ScoreSet* plate = scores->readScoreSetByInfo(seat, hand, true))
        plate->setScore(Reader::getIntValueByJsonValue(element(pair, 0)),
                        Reader::getIntValueByJsonValue(element(pair, 1)));
}

/// Lays the hand's cards at once. A card sent as null stays face down, like
/// one sent as "" or "-1": the server has not shown it.
void layCards(PokersLayer* pokers, int seat, int hand, const Json::Value& cardList)
{
    if (!pokers || !cardList.isArray()) return;
    const Json::ArrayIndex count = cardList.size() < kMostCardsInHand ? cardList.size() : kMostCardsInHand;
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        PokerCard* card = pokers->readPokerByIndex(seat, hand, static_cast<int>(i) + 1);
        if (card && !cardList[i].isNull()) card->setCardColor(Reader::getStringValueByJsonValue(cardList[i]));
    }
}

void showSeatWord(GameLayer& table, int seat, const Json::Value& object)
{
    Player::PlayerState word = Player::kStateNone;
    if (flagSet(object, "double")) {
        word = Player::kStateDouble;
    } else if (flagSet(object, "surrender")) {
        // The seat's surrender flag stays as it is: its result then settles as an ordinary hand.
        word = Player::kStateSurrender;
    } else if (flagSet(object, "split")) {
        if (GameData* data = records()) data->splitFlags[static_cast<std::size_t>(seat)] = true;
        word = Player::kStateSplit;
    }
    PlayersLayer* players = table.getPlayersLayer();
    if (Player* box = players ? players->getPlayerByPos(seat) : nullptr) box->setPlayerState(word);
}

/// The seat's stakes, unless it already has money on the felt. A split seat
/// has one stake per hand, at the split places (the split flag is set first).
void placeStakes(ChipsLayer* chips, int seat, std::int64_t bet, bool split)
{
    if (!chips || bet <= 0) return;
    const ChipSet* onTheFelt = chips->readChipSet(seat, 0);
    if (onTheFelt && onTheFelt->getChipsMoney() > 0) return;
    chips->throwChip(seat, 0, bet, ChipSet::kHandStake, 0, 0);
    if (split) chips->throwChip(seat, 1, bet, ChipSet::kHandStake, 0, 0);
}

void showHand(GameLayer& table, int seat, int hand, std::int64_t bet, const Json::Value& object)
{
    showScore(table.getScoreLayer(), seat, hand, member(object, "score"));
    layCards(table.getPokersLayer(), seat, hand, member(object, "cardlist"));
    const std::string state = object.isMember("state")
                                  ? Reader::getStringValueByJsonValue(member(object, "state"))
                                  : std::string(kStateWhenAbsent);
    if (state.empty()) return; // still in play
    const ResultSet::ResultType type = ResultLayer::getResultTypeByString(state);
    ResultLayer* results = table.getResultLayer();
    // A hand already marked (a snapshot sent again) keeps its mark, as a stake already on the felt stays.
    if (results && !results->readResultSetByPos(seat, hand))
        results->showResultWithAni(type, seat, hand, settledAmount(type, bet), 0.0f, false);
}

void showSeat(GameLayer& table, const Json::Value& object)
{
    if (!object.isObject()) return;
    const int seat = Reader::getIntValueByJsonValue(member(object, "pos"));
    if (!GameData::isPlayerSeat(seat)) return;

    showSeatWord(table, seat, object);
    const std::int64_t bet = Reader::getLongIntValueByJsonValue(member(object, "bet"));
    if (GameData* data = records()) data->seatBets[static_cast<std::size_t>(seat)] = bet;
    placeStakes(table.getChipsLayer(), seat, bet, flagSet(object, "split"));

    const Json::Value& hands = member(object, "cardset");
    if (!hands.isArray()) return;
    constexpr auto kHands = static_cast<Json::ArrayIndex>(hand_place::kHandsPerSeat);
    for (Json::ArrayIndex h = 0; h < hands.size() && h < kHands; ++h) {
        if (hands[h].isObject()) showHand(table, seat, static_cast<int>(h), bet, hands[h]);
    }
}

void showDealer(GameLayer& table, const Json::Value& dealer)
{
    if (!dealer.isObject()) return;
    const Json::Value& score = member(dealer, "score");
    if (Reader::getIntValueByJsonValue(element(score, 0)) != 0)
        showScore(table.getScoreLayer(), GameData::kDealerSeat, 0, score);
    const Json::Value& cardList = member(dealer, "cardlist");
    layCards(table.getPokersLayer(), GameData::kDealerSeat, 0, cardList);
    PokersLayer* pokers = table.getPokersLayer();
    if (pokers && cardList.isArray() && cardList.size() == 1)
        pokers->readPokerByIndex(GameData::kDealerSeat, 0, kDealerHoleCard);
}

} // namespace snapshot_detail

void RoundCommands::snapshot(TableCommandRun& command)
{
    namespace detail = snapshot_detail;
    using Reader = detail::Reader;
    Json::Value root;
    // Only an object describes a table; anything else changes nothing.
    if (!engine::parseJson(command.text, root) || !root.isObject()) return;
    GameLayer& table = command.table;
    table.setHadRecieveSnapShot(true);

    if (GameData* data = detail::records())
        data->setTotalCardNumber(Reader::getIntValueByJsonValue(detail::member(root, "maxcardnum")));
    engine::NotificationCenter::getInstance()->postNotification(
        notification_names::NotifyLeftCardString,
        engine::BoxedString::create(Reader::getStringValueByJsonValue(detail::member(root, "cardnum"))));

    const Json::Value& seats = detail::member(root, "players");
    if (seats.isArray()) {
        for (const Json::Value& seat : seats)
            detail::showSeat(table, seat);
    }
    detail::showDealer(table, detail::member(root, "dealer"));
}
