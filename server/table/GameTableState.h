// The table's state and steps, shared by the files that implement them:
// GameTable.cpp (entering, leaving, seats, commands) and GameTableRound.cpp
// (the round from its stakes to its end).
#pragma once

#include "server/game/ServerTypes.h"
#include "server/rules/BasicStrategy.h"
#include "server/rules/RuleSet.h"
#include "server/rules/Shoe.h"
#include "server/table/SeatPlay.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace server {

class GameTable final : public Table {
public:
    GameTable(const RoomSettings& room, const rules::RuleSet& rules, const ServerTiming& timing,
              std::uint64_t seed, int bots, Outbox& outbox, std::FILE* log);

    int roomNumber() const override { return room_.number; }
    int freeSeats() const override;
    int clientCount() const override { return static_cast<int>(visitors_.size()); }
    bool has(ClientId client) const override;
    void enter(std::shared_ptr<Player> player) override;
    void leave(ClientId client, bool connectionLost) override;
    void command(ClientId client, std::string_view line) override;
    void advance(double seconds) override;
    void showGift(ClientId giver, const std::vector<std::string>& receivers, std::string_view itemId,
                  bool wearable) override;
    void showAccessory(ClientId client) override;

    /// The table's shoe: a test or a replay stacks the cards it wants dealt.
    rules::Shoe& shoe() { return shoe_; }

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// A player at the table, seated or watching.
    struct Visitor {
        std::shared_ptr<Player> player;
        /// The connection he came on, kept apart from his record.
        ClientId client = 0;
        int seat = -1;
        /// Placed for the seat at every round start while > 0.
        std::int64_t standingBet = 0;
        /// Rounds in a row without a stake or with only time-outs.
        int idleRounds = 0;
        bool everSeated = false;
    };

    enum class Phase {
        BetweenRounds,
        /// A new shoe was shown (83): waiting for "ST_HD deal_ok".
        AwaitDeal,
        Insurance,
        Turns,
        /// The round ended (96): waiting for "ST_HD end_ok".
        AwaitEnd,
    };

    // --- seats and visitors (GameTable.cpp)
    Visitor* visitor(ClientId client);
    Visitor* visitorAt(int seat);
    /// No human and no hand of this round there; a bot out of a hand gives the seat up.
    bool seatTakeable(int seat) const;
    int seatForNewcomer() const;
    void takeSeat(Visitor& visitor, int seat);
    /// 108 to everyone, 71 -1 to him (unless gone), the seat emptied and his
    /// hand in play forfeited or, for a lost connection, stood.
    void vacateSeat(Visitor& visitor, bool connectionLost);
    void broadcastSeats(ClientId except = 0);
    void broadcast(int key, std::string_view text, ClientId except = 0);
    void sendTo(ClientId client, int key, std::string_view text);
    void logLine(const char* format, ...);
    /// Between rounds: idle players stood up, bots into empty seats, watchers
    /// waiting for a seat given a bot's. Announces the seats when they changed.
    void arrangeSeats();

    // --- commands (GameTable.cpp)
    void onHandCommand(Visitor& visitor, std::string_view command);
    void onSit(Visitor& visitor, std::string_view arguments);
    void onSetBet(Visitor& visitor, std::string_view amount);

    // --- the round (GameTableRound.cpp)
    bool roundRunning() const;
    table::SeatPlay* playAt(int seat);
    const table::SeatPlay* playAt(int seat) const;
    table::SeatPlay* playOf(ClientId client);
    /// Starts a round when someone has a stake to place; false when nobody has.
    bool tryStartRound();
    void deal();
    void afterDeal();
    void answerInsurance(ClientId client, bool take);
    void resolveInsurance();
    void startTurns();
    /// Moves to the next hand that needs a decision and opens it, or plays the dealer.
    void continueTurns();
    void openTurn();
    void closeHand(table::SeatPlay& play);
    void onDecision(ClientId client, rules::Decision decision);
    void applyDecision(table::SeatPlay& play, rules::Decision decision);
    void onTurnDeadline();
    /// The current 82 to `client` with the seconds left; nothing when no turn is open.
    void resendTurn(ClientId client);
    void playDealerAndSettle();
    void endRound();
    void acknowledge(ClientId client);
    void stopAwaiting(ClientId client);
    void finishAwaitedStep();
    /// After a seat's player left: his turn closed and the round moved on.
    void onPlayerGone(table::SeatPlay& play, bool connectionLost);
    void debit(table::SeatPlay& play, std::int64_t amount);
    void credit(table::SeatPlay& play, std::int64_t amount);
    void announceMoney(const table::SeatPlay& play);
    void onDeadline();
    rules::Card draw();

    RoomSettings room_;
    rules::RuleSet rules_;
    ServerTiming timing_;
    Outbox& outbox_;
    std::FILE* log_;
    rules::Shoe shoe_;
    int botLimit_;
    int botsMade_ = 0;

    std::array<std::shared_ptr<Player>, 3> seats_;
    std::vector<Visitor> visitors_;

    double now_ = 0;
    Phase phase_ = Phase::BetweenRounds;
    double nextStart_ = 0;
    double deadline_ = kNever;
    bool shoeShown_ = false;
    int roundNumber_ = 0;
    std::vector<ClientId> awaiting_;

    std::vector<table::SeatPlay> plays_;
    std::vector<rules::Card> dealer_;
    std::size_t turnPlay_ = 0;
    std::size_t turnHand_ = 0;
    bool turnOpen_ = false;
    double turnOpened_ = 0;
};

} // namespace server
