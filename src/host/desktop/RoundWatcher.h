// What the automatic player knows of the round: read from the server's
// messages as the host hands them on (the library's screens parse nothing
// for it), and printed round by round.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// One of the user's hands as the server's last card message (key 84) for it said.
struct WatchedHand {
    /// Card codes ("2T"), in the order dealt.
    std::vector<std::string> cards;
    int largest = 0;
    /// 0 when the hand has one total.
    int smallest = 0;
};

/// A decision the server asks the user for (key 82 for the user's seat).
struct AskedDecision {
    int hand = 0;
};

class RoundWatcher {
public:
    /// Round lines ("round 2  ...") go to `out`.
    explicit RoundWatcher(std::FILE* out) : out_(out) {}

    /// One server message for GameData, in the order they arrive.
    void gameMessage(int key, const std::string& text);

    /// The user's seat (key 71), or -1 while the user has none.
    int userSeat() const { return userSeat_; }
    const WatchedHand& hand(int index) const { return hands_[index == 1 ? 1 : 0]; }
    /// The dealer's up card's value (1 for an ace), 0 before it is dealt.
    int dealerUpValue() const { return dealerUp_; }
    /// The decision asked for and not yet answered.
    const std::optional<AskedDecision>& asked() const { return asked_; }
    /// The player answered it (`what`: "hit", ...), printed with the hand it was for.
    void answered(const std::string& what);
    /// Prints one line of the current round.
    void note(const std::string& line) const { print(line); }
    /// Rounds that ended (key 96) with a stake of the user's in them.
    int roundsPlayed() const { return roundsPlayed_; }
    /// Whether a round the user has a stake in (key 81 for the seat) has started and not ended.
    bool inRound() const { return inRound_ && staked_; }
    /// Rounds the user had a stake in, ended or not.
    int roundsStaked() const { return roundsStaked_; }
    /// Seats the user was given (key 71 naming a seat other than the last): a
    /// standing bet belongs to one of them.
    int seatsTaken() const { return seatsTaken_; }
    /// The user's money by the last result or money message.
    std::int64_t money() const { return money_; }

private:
    void print(const std::string& line) const;
    void newRound();
    void endRound();

    std::FILE* out_;
    int userSeat_ = -1;
    std::array<WatchedHand, 2> hands_;
    std::vector<std::string> dealerCards_;
    int dealerUp_ = 0;
    std::optional<AskedDecision> asked_;
    std::vector<std::string> results_;
    int roundNumber_ = 0;
    int roundsPlayed_ = 0;
    bool inRound_ = false;
    bool staked_ = false;
    int roundsStaked_ = 0;
    int seatsTaken_ = 0;
    bool hasSplit_ = false;
    std::int64_t money_ = 0;
};

/// "A", "2" ... "9", "T", "J", "Q", "K" for a card code; "?" for a face-down or unknown one.
std::string rankName(const std::string& code);
/// 1 for an ace, 10 for T to K, the digit otherwise; 0 for a face-down or unknown code.
int cardValue(const std::string& code);

} // namespace desktop
