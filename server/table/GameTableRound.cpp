// The round: stakes, the deal, insurance and the dealer's peek, the turns,
// the dealer's play, the results and the acknowledgements that pace it.
#include "server/rules/DealerPlay.h"
#include "server/rules/HandTotals.h"
#include "server/rules/Settlement.h"
#include "server/table/GameTableState.h"
#include "server/table/TableBots.h"
#include "server/table/TableMessages.h"

#include <algorithm>
#include <cmath>

namespace server {

using table::PlayHand;
using table::Presence;
using table::SeatPlay;

// The wait for end_ok is not counted: endRound() has cleared the plays and the dealer's cards by
// then.
bool GameTable::roundRunning() const
{
    return phase_ == Phase::AwaitDeal || phase_ == Phase::Insurance || phase_ == Phase::Turns;
}

// The pointer is good only until plays_ is cleared at the round's end or replaced at the next
// start.
SeatPlay* GameTable::playAt(int seat)
{
    for (SeatPlay& play : plays_)
        if (play.seat == seat) return &play;
    return nullptr;
}

const SeatPlay* GameTable::playAt(int seat) const
{
    for (const SeatPlay& play : plays_)
        if (play.seat == seat) return &play;
    return nullptr;
}

SeatPlay* GameTable::playOf(ClientId client)
{
    // Plays of bots carry client 0, so a search for 0 would return a bot's play.
    if (client == 0) return nullptr;
    for (SeatPlay& play : plays_)
        if (play.client() == client) return &play;
    return nullptr;
}

rules::Card GameTable::draw()
{
    return shoe_.draw();
}

// Moves the table's clock and runs what falls due; a negative interval counts as zero. At most
// 100000 steps run in one call, so waits of zero length cannot keep it here for ever.
void GameTable::advance(double seconds)
{
    const double target = now_ + std::max(0.0, seconds);
    // Every step that falls due inside the interval runs at its own time, so
    // one long advance plays what many short ones would.
    for (int guard = 0; guard < 100000; ++guard) {
        if (phase_ == Phase::BetweenRounds) {
            if (nextStart_ > target) break;
            // nextStart_ may lie in the past when an earlier try found nobody to deal for; the
            // clock must not step back to it.
            now_ = std::max(now_, nextStart_);
            // A failed try leaves nextStart_ as it was, so the next advance() tries again. Staying
            // in the loop would repeat the same try.
            if (!tryStartRound()) break;
            continue;
        }
        if (deadline_ > target) break;
        now_ = std::max(now_, deadline_);
        onDeadline();
    }
    now_ = target;
}

void GameTable::onDeadline()
{
    // Cleared before the step runs, because the step may set the next deadline, which clearing
    // afterwards would wipe out.
    deadline_ = kNever;
    switch (phase_) {
    case Phase::AwaitDeal:
        logLine("deal_ok time-out: %zu clients did not answer", awaiting_.size());
        // With the list empty, a deal_ok that comes late finds no entry and cannot deal a second
        // time.
        awaiting_.clear();
        deal();
        break;
    case Phase::Insurance:
        resolveInsurance();
        break;
    case Phase::Turns:
        onTurnDeadline();
        break;
    case Phase::AwaitEnd:
        logLine("end_ok time-out: %zu clients did not answer", awaiting_.size());
        awaiting_.clear();
        finishAwaitedStep();
        break;
    // advance() handles this phase itself through nextStart_, so nothing is due here.
    case Phase::BetweenRounds:
        break;
    }
}

void GameTable::debit(SeatPlay& play, std::int64_t amount)
{
    play.player->money -= amount;
    announceMoney(play);
}

void GameTable::credit(SeatPlay& play, std::int64_t amount)
{
    play.player->money += amount;
    announceMoney(play);
}

// The player gets his own balance while he is still in the round; everyone at the table gets the
// figure for the seat.
void GameTable::announceMoney(const SeatPlay& play)
{
    if (play.active()) sendTo(play.client(), table::kOwnMoney, std::to_string(play.player->money));
    broadcast(table::kSeatMoney, table::seatAmountText(play.seat, play.player->money));
}

bool GameTable::tryStartRound()
{
    // Rounds are dealt for someone to see: a table of bots alone waits.
    if (visitors_.empty()) return false;
    arrangeSeats();
    // Built aside, so that a try without any stake returns with plays_, the phase and the round
    // number unchanged.
    std::vector<SeatPlay> plays;
    for (int seat = 0; seat < 3; ++seat) {
        const std::shared_ptr<Player>& holder = seats_[seat];
        if (!holder) continue;
        // Holds for a seat without a visitor, which is a bot's; a visitor's standing bet replaces
        // it below.
        std::int64_t stake = table::botStake(room_);
        Visitor* v = visitorAt(seat);
        if (v) {
            stake = v->standingBet;
            // A bet the money no longer covers is dropped, not lowered: a standing 100 with 60
            // left becomes 0. The player sits out until he sends a new set_bet.
            if (stake > holder->money) {
                logLine("%s: standing bet %lld above the money %lld, cleared", holder->userid.c_str(),
                        static_cast<long long>(stake), static_cast<long long>(holder->money));
                v->standingBet = 0;
                sendTo(v->client, table::kBetAboveMoney, "");
                stake = 0;
            }
        }
        if (stake > 0) {
            SeatPlay play;
            play.seat = seat;
            play.player = holder;
            play.clientId = v ? v->client : 0;
            play.bet = stake;
            plays.push_back(std::move(play));
        }
    }
    if (plays.empty()) return false;

    plays_ = std::move(plays);
    dealer_.clear();
    ++roundNumber_;
    // The first shoe was already shuffled when it was built, so it is announced as new but not
    // shuffled again. Later the cut card decides, and it is looked at only here, between rounds.
    const bool newShoe = !shoeShown_ || shoe_.needsShuffle();
    if (shoeShown_ && newShoe) shoe_.shuffle();
    if (newShoe)
        logLine("round %d starts on a new shoe of %d cards, seed %llu", roundNumber_, shoe_.size(),
                static_cast<unsigned long long>(shoe_.seed()));
    else
        logLine("round %d starts", roundNumber_);

    broadcast(table::kNewRound, "");
    for (SeatPlay& play : plays_) {
        PlayHand hand;
        hand.stake = play.bet;
        play.hands.push_back(std::move(hand));
        broadcast(table::kStake, table::seatAmountText(play.seat, play.bet));
    }
    // Stakes leave the balances before any card is dealt. A lost hand therefore needs no further
    // debit, and settlement adds the whole amount returned, not just the winnings.
    for (SeatPlay& play : plays_) {
        play.player->money -= play.bet;
        if (!play.isBot()) sendTo(play.client(), table::kOwnMoney, std::to_string(play.player->money));
    }
    for (const SeatPlay& play : plays_)
        broadcast(table::kSeatMoney, table::seatAmountText(play.seat, play.player->money));

    if (newShoe) {
        shoeShown_ = true;
        broadcast(table::kNewShoe, std::to_string(shoe_.size()));
        phase_ = Phase::AwaitDeal;
        // Everyone present is waited for, watchers included. The deal starts with the last deal_ok
        // or at the deadline, whichever comes first.
        awaiting_.clear();
        for (const Visitor& v : visitors_)
            awaiting_.push_back(v.client);
        deadline_ = now_ + timing_.scaled(timing_.dealAckTimeout);
        // Sending may have ended the last connection; with nobody left to answer, the deal goes
        // ahead now.
        if (awaiting_.empty()) finishAwaitedStep();
    } else {
        deal();
    }
    return true;
}

// The caller checks that the answer belongs to the current phase. A repeated answer finds no entry
// and changes nothing; the one that empties the list runs the next step.
void GameTable::acknowledge(ClientId client)
{
    const auto found = std::find(awaiting_.begin(), awaiting_.end(), client);
    if (found == awaiting_.end()) return;
    awaiting_.erase(found);
    if (awaiting_.empty()) finishAwaitedStep();
}

// A client that leaves counts as having answered, so the others do not sit out the time-out for
// him.
void GameTable::stopAwaiting(ClientId client)
{
    if (phase_ == Phase::AwaitDeal || phase_ == Phase::AwaitEnd) acknowledge(client);
}

void GameTable::finishAwaitedStep()
{
    deadline_ = kNever;
    if (phase_ == Phase::AwaitDeal) {
        deal();
    } else if (phase_ == Phase::AwaitEnd) {
        phase_ = Phase::BetweenRounds;
        // The pause runs from the last acknowledgement or the time-out, not from the results.
        nextStart_ = now_ + timing_.scaled(timing_.betweenRounds);
    }
}

// One card to each seat, the dealer's open card, a second to each seat, then the hole card: eight
// cards with three seats. The phase is already Turns but turnOpen_ is false, so a decision that
// arrives early is not taken.
void GameTable::deal()
{
    phase_ = Phase::Turns;
    deadline_ = kNever;
    turnOpen_ = false;
    for (SeatPlay& play : plays_) {
        play.hands[0].cards.push_back(draw());
        broadcast(table::kPlayerCard, table::playerCardText(play.hands[0].cards, play.seat, 0, shoe_.left()));
    }
    dealer_.push_back(draw());
    broadcast(table::kDealerCard, table::dealerCardText(dealer_, false, shoe_.left()));
    for (SeatPlay& play : plays_) {
        play.hands[0].cards.push_back(draw());
        broadcast(table::kPlayerCard, table::playerCardText(play.hands[0].cards, play.seat, 0, shoe_.left()));
    }
    dealer_.push_back(draw());
    // The message carries only the number of cards left; the hole card itself stays on the server
    // until the dealer plays.
    broadcast(table::kHoleCard, table::holeCardText(shoe_.left()));
    afterDeal();
}

void GameTable::afterDeal()
{
    // Only an open ace leads to the insurance question. With a ten up, startTurns() looks for the
    // blackjack.
    if (!dealer_[0].isAce()) {
        startTurns();
        return;
    }
    phase_ = Phase::Insurance;
    // Bots and players who are gone are marked as answered, so the check for the last answer waits
    // only for those who can give one.
    for (SeatPlay& play : plays_)
        play.insuranceAnswered = play.isBot() || !play.active();
    broadcast(table::kInsuranceOffer, std::to_string(static_cast<int>(timing_.insuranceSeconds)));
    deadline_ = now_ + timing_.scaled(timing_.insuranceSeconds);
    if (std::all_of(plays_.begin(), plays_.end(),
                    [](const SeatPlay& play) { return play.insuranceAnswered; }))
        resolveInsurance();
}

void GameTable::answerInsurance(ClientId client, bool take)
{
    SeatPlay* play = playOf(client);
    if (phase_ != Phase::Insurance || !play || !play->active() || play->insuranceAnswered) {
        // No 82 is open while insurance is asked: nothing to send again.
        resendTurn(client);
        return;
    }
    play->insuranceAnswered = true;
    // Half the bet, rounded down: 25 gives 12, and 1 gives 0, which is refused below. The money is
    // only compared here; resolveInsurance() takes it.
    const std::int64_t amount = play->bet / 2;
    if (take) {
        // Set even when the money falls short, because asking shows that the player is there;
        // endRound() then does not count the round as idle.
        play->decided = true;
        if (amount > 0 && play->player->money >= amount)
            play->insurance = amount;
        else
            logLine("%s: insurance refused, money %lld", play->player->userid.c_str(),
                    static_cast<long long>(play->player->money));
    }
    // `play` must not be used after this: against a blackjack, resolveInsurance() goes on to
    // settle the round and clears plays_.
    if (std::all_of(plays_.begin(), plays_.end(), [](const SeatPlay& p) { return p.insuranceAnswered; }))
        resolveInsurance();
}

void GameTable::resolveInsurance()
{
    deadline_ = kNever;
    for (SeatPlay& play : plays_) {
        // A player who chose to leave is not charged for insurance he had asked for; one who lost
        // the connection keeps it.
        if (play.insurance > 0 && play.presence != Presence::Forfeited) {
            broadcast(table::kInsuranceTaken, table::seatAmountText(play.seat, play.insurance));
            debit(play, play.insurance);
        } else {
            play.insurance = 0;
        }
    }
    // Insurance is paid before the hands are settled, and the round ends here without a turn.
    if (rules::isNatural(dealer_, false)) {
        for (SeatPlay& play : plays_) {
            if (play.insurance > 0) {
                const std::int64_t returned = rules::insuranceReturn(play.insurance);
                broadcast(table::kInsuranceWon, table::seatAmountText(play.seat, returned));
                credit(play, returned);
            }
        }
        phase_ = Phase::Turns;
        playDealerAndSettle();
        return;
    }
    broadcast(table::kInsuranceLost, "");
    startTurns();
}

void GameTable::startTurns()
{
    phase_ = Phase::Turns;
    deadline_ = kNever;
    // The dealer looks under an ace or a ten: a blackjack ends the round before any turn.
    if (rules::isNatural(dealer_, false)) {
        playDealerAndSettle();
        return;
    }
    turnPlay_ = 0;
    turnHand_ = 0;
    continueTurns();
}

// Moves turnPlay_ and turnHand_ forward to the next hand that needs a decision and opens its turn.
// When none is left, the dealer plays and the round is settled, which clears plays_: a caller must
// not use a reference to a play after this returns.
void GameTable::continueTurns()
{
    turnOpen_ = false;
    deadline_ = kNever;
    while (turnPlay_ < plays_.size()) {
        SeatPlay& play = plays_[turnPlay_];
        // A forfeited play is passed over with all its hands; otherwise the seat is finished when
        // turnHand_ has run past its last hand.
        if (play.presence == Presence::Forfeited || turnHand_ >= play.hands.size()) {
            ++turnPlay_;
            turnHand_ = 0;
            continue;
        }
        PlayHand& hand = play.hands[turnHand_];
        // Split aces that take one card each are closed before their turn comes.
        if (hand.done) {
            ++turnHand_;
            continue;
        }
        // A 21 takes no decision, and a player who is gone is stood. A blackjack
        // is not stood aloud: no turn of it was ever opened, and the client's
        // stand would put a total over the plate's "BJ".
        const bool blackjack =
            !hand.fromSplit && hand.cards.size() == 2 && rules::bestTotal(hand.cards) == 21;
        if (rules::bestTotal(hand.cards) >= 21 || play.presence == Presence::ConnectionLost) {
            hand.done = true;
            if (!blackjack || play.presence == Presence::ConnectionLost)
                broadcast(table::kStand, table::seatHandText(play.seat, static_cast<int>(turnHand_)));
            ++turnHand_;
            continue;
        }
        openTurn();
        return;
    }
    playDealerAndSettle();
}

void GameTable::openTurn()
{
    const SeatPlay& play = plays_[turnPlay_];
    turnOpen_ = true;
    // Kept for resendTurn(), which works out from it how much time is left.
    turnOpened_ = now_;
    // A bot answers after half a second; a player has the decision's time.
    deadline_ = now_ + timing_.scaled(play.isBot() ? 0.5 : timing_.decisionSeconds);
    broadcast(table::kTurn, table::turnText(play.seat, static_cast<int>(turnHand_),
                                            static_cast<int>(timing_.decisionSeconds)));
}

// Repeats the open turn to one client without moving the deadline. It is the answer to refused or
// unreadable commands, and does nothing while no turn is open.
void GameTable::resendTurn(ClientId client)
{
    if (phase_ != Phase::Turns || !turnOpen_) return;
    const SeatPlay& play = plays_[turnPlay_];
    // now_ runs in scaled time, so the difference is multiplied back into the seconds the client
    // is shown. With a scale of 1 and 20 seconds to decide, 7.3 seconds gone leave 12.7, sent as
    // 13; the least sent is 1.
    const double elapsed = (now_ - turnOpened_) * timing_.timeScale;
    const int left = std::max(1, static_cast<int>(std::ceil(timing_.decisionSeconds - elapsed)));
    sendTo(client, table::kTurn, table::turnText(play.seat, static_cast<int>(turnHand_), left));
}

// `play` must be the one whose turn it is. It may no longer exist on return, since closing the
// last hand settles the round.
void GameTable::closeHand(SeatPlay& play)
{
    play.hands[turnHand_].done = true;
    ++turnHand_;
    continueTurns();
}

void GameTable::onDecision(ClientId client, rules::Decision decision)
{
    if (phase_ != Phase::Turns || !turnOpen_) {
        resendTurn(client);
        return;
    }
    SeatPlay& play = plays_[turnPlay_];
    // Only the client whose turn it is may decide; another one is shown the open turn again.
    if (play.isBot() || play.client() != client || !play.active()) {
        logLine("client %llu: decision out of turn", static_cast<unsigned long long>(client));
        resendTurn(client);
        return;
    }
    const rules::Offered offered = table::offeredFor(play, turnHand_, rules_);
    // Hit and stand are open on every turn; the other three need the offer worked out for this
    // hand.
    const bool valid = (decision == rules::Decision::Hit || decision == rules::Decision::Stand) ||
                       (decision == rules::Decision::Double && offered.doubleDown) ||
                       (decision == rules::Decision::Split && offered.split) ||
                       (decision == rules::Decision::Surrender && offered.surrender);
    if (!valid) {
        logLine("%s: decision refused on seat %d hand %zu", play.player->userid.c_str(), play.seat,
                turnHand_);
        resendTurn(client);
        return;
    }
    // Set only once a decision is accepted, so refused ones do not save a player from the idle
    // count.
    play.decided = true;
    applyDecision(play, decision);
}

void GameTable::onTurnDeadline()
{
    if (!turnOpen_) return;
    SeatPlay& play = plays_[turnPlay_];
    if (play.isBot()) {
        applyDecision(play, table::botDecision(play, turnHand_, dealer_[0], rules_));
        return;
    }
    // Nobody waits for ever: a decision left open stands.
    play.timedOut = true;
    applyDecision(play, rules::Decision::Stand);
}

// Closes the open turn first, so that its deadline cannot fire again. Each case then ends by
// opening a turn or moving on to another hand, and either may set a new deadline.
void GameTable::applyDecision(SeatPlay& play, rules::Decision decision)
{
    turnOpen_ = false;
    deadline_ = kNever;
    const int seat = play.seat;
    // Copied because closeHand() moves turnHand_ on.
    const int handIndex = static_cast<int>(turnHand_);
    switch (decision) {
    case rules::Decision::Hit: {
        PlayHand& hand = play.hands[turnHand_];
        hand.cards.push_back(draw());
        broadcast(table::kPlayerCard, table::playerCardText(hand.cards, seat, handIndex, shoe_.left()));
        // A 21 and a bust both close the hand without asking. Below 21 the same hand gets a new
        // turn with the full time.
        if (rules::bestTotal(hand.cards) >= 21) {
            broadcast(table::kStand, table::seatHandText(seat, handIndex));
            closeHand(play);
        } else {
            openTurn();
        }
        return;
    }
    case rules::Decision::Stand:
        broadcast(table::kStand, table::seatHandText(seat, handIndex));
        closeHand(play);
        return;
    case rules::Decision::Double: {
        broadcast(table::kDouble, std::to_string(seat));
        // The same amount as the first bet is taken again: with a bet of 100 the hand's stake
        // becomes 200. It gets exactly one card and is closed whatever the total.
        debit(play, play.bet);
        PlayHand& hand = play.hands[turnHand_];
        hand.stake += play.bet;
        hand.doubled = true;
        hand.cards.push_back(draw());
        broadcast(table::kPlayerCard, table::playerCardText(hand.cards, seat, handIndex, shoe_.left()));
        broadcast(table::kStand, table::seatHandText(seat, handIndex));
        closeHand(play);
        return;
    }
    case rules::Decision::Surrender:
        // Only marked here; settlement reads the mark and decides what comes back.
        play.hands[turnHand_].surrendered = true;
        broadcast(table::kSurrender, std::to_string(seat));
        closeHand(play);
        return;
    case rules::Decision::Split: {
        broadcast(table::kSplit, std::to_string(seat));
        // A second bet for the second hand: a bet of 100 leaves two hands of 100 each, with 200
        // taken in all.
        debit(play, play.bet);
        play.split = true;
        // Hand 1 keeps the first card, hand 0 the second, as the client splits them.
        const rules::Card first = play.hands[0].cards[0];
        const rules::Card second = play.hands[0].cards[1];
        // Replaces the old hand, which is why both of its cards were copied out first.
        play.hands.assign(2, PlayHand{});
        play.hands[0].cards = {second};
        play.hands[1].cards = {first};
        for (PlayHand& hand : play.hands) {
            hand.stake = play.bet;
            hand.fromSplit = true;
        }
        // Both hands are filled up to two cards before either is played, so neither has a turn
        // with a single card.
        for (int h = 0; h < 2; ++h) {
            play.hands[h].cards.push_back(draw());
            broadcast(table::kPlayerCard, table::playerCardText(play.hands[h].cards, seat, h, shoe_.left()));
        }
        if (first.isAce() && rules_.splitAcesOneCard) {
            for (int h = 0; h < 2; ++h) {
                play.hands[h].done = true;
                broadcast(table::kStand, table::seatHandText(seat, h));
            }
        }
        // Starts over at hand 0. continueTurns() passes over hands closed above and closes a hand
        // that already has 21.
        turnHand_ = 0;
        continueTurns();
        return;
    }
    }
}

void GameTable::onPlayerGone(SeatPlay& play, bool connectionLost)
{
    // The two ways of going differ in money: after a lost connection the hands are stood and
    // settled as usual, while a forfeited play is skipped and its stake is lost. While deal_ok is
    // awaited this mark is all that happens, and the seat still gets its cards.
    play.presence = connectionLost ? Presence::ConnectionLost : Presence::Forfeited;
    if (phase_ == Phase::Insurance) {
        // His silence counts as a no, so that the others need not wait for the deadline. If he was
        // the last one, the round moves on at once.
        if (!play.insuranceAnswered) {
            play.insuranceAnswered = true;
            if (std::all_of(plays_.begin(), plays_.end(),
                            [](const SeatPlay& p) { return p.insuranceAnswered; }))
                resolveInsurance();
        }
        return;
    }
    // Comparing addresses tells whether the turn is his. If another player is deciding, nothing is
    // closed now and continueTurns() deals with his hands when it reaches them.
    if (phase_ == Phase::Turns && turnOpen_ && &plays_[turnPlay_] == &play) {
        // His open turn closes at once; the round goes on with the next hand.
        turnOpen_ = false;
        broadcast(table::kStand, table::seatHandText(play.seat, static_cast<int>(turnHand_)));
        closeHand(play);
    }
}

void GameTable::playDealerAndSettle()
{
    turnOpen_ = false;
    deadline_ = kNever;
    // Turns the hole card over, even when the dealer draws nothing more.
    broadcast(table::kDealerCard, table::dealerCardText(dealer_, true, shoe_.left()));
    // The dealer draws only when a hand is left to beat.
    const bool handLeft = std::any_of(plays_.begin(), plays_.end(), [](const SeatPlay& play) {
        if (play.presence == Presence::Forfeited) return false;
        return std::any_of(play.hands.begin(), play.hands.end(), [&play](const PlayHand& hand) {
            // Surrendered and bust hands are decided already, and a blackjack does not depend on
            // what the dealer draws. If no other hand is left, the dealer keeps his two cards.
            return !hand.surrendered && !rules::isBust(hand.cards) &&
                   !rules::isNatural(hand.cards, play.split);
        });
    });
    if (handLeft && !rules::isNatural(dealer_, false)) {
        while (rules::dealerDraws(dealer_, rules_)) {
            dealer_.push_back(draw());
            broadcast(table::kDealerCard, table::dealerCardText(dealer_, false, shoe_.left()));
        }
    }
    for (SeatPlay& play : plays_) {
        // A chosen leave left the stake with the dealer: the round end sweeps it.
        if (play.presence == Presence::Forfeited) continue;
        for (std::size_t h = 0; h < play.hands.size(); ++h) {
            const PlayHand& hand = play.hands[h];
            const rules::Settlement result = rules::settle(
                rules::FinishedHand{hand.cards, hand.stake, hand.fromSplit, hand.surrendered}, dealer_);
            // The stake left the balance earlier, so the whole returned amount is added, for a
            // player who lost the connection too. Each hand is announced with the balance after
            // it, so a split shows two steps.
            play.player->money += result.returned;
            broadcast(table::kResult, table::resultText(play.seat, static_cast<int>(h), result.word,
                                                        result.returned, play.player->money));
        }
    }
    endRound();
}

void GameTable::endRound()
{
    // Has to run before plays_ is cleared. A seated player is idle if he had no stake, or if a
    // turn ran out and he decided nothing all round; a hit followed by a time-out is not idle. One
    // active round sets the count back to 0.
    for (Visitor& v : visitors_) {
        if (v.seat < 0) continue;
        const SeatPlay* play = playOf(v.client);
        const bool idle = !play || (play->timedOut && !play->decided);
        v.idleRounds = idle ? v.idleRounds + 1 : 0;
    }
    // From here on no reference to a play held further up the call chain is valid.
    plays_.clear();
    dealer_.clear();
    broadcast(table::kRoundEnd, "");
    // The next start waits for end_ok from everyone present or for the deadline.
    phase_ = Phase::AwaitEnd;
    awaiting_.clear();
    for (const Visitor& v : visitors_)
        awaiting_.push_back(v.client);
    deadline_ = now_ + timing_.scaled(timing_.endAckTimeout);
    if (awaiting_.empty()) finishAwaitedStep();
}

} // namespace server
