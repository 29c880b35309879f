// The automatic player of a headless session against a server: it logs in
// as a guest, takes quick play and answers every decision by basic strategy,
// tapping the screens' own buttons as a person would.
#pragma once

#include "host/desktop/RoundWatcher.h"

#include <cstdio>
#include <string>

namespace engine {
class Scene;
}

class UILayer;

namespace desktop {

class AutoPlayer {
public:
    enum class Outcome { Playing, Done, Failed };

    /// Plays `rounds` rounds; round lines and taps are printed to `out`.
    AutoPlayer(int rounds, std::FILE* out);

    /// A server message for GameData, as the host hands it on.
    void gameMessage(int key, const std::string& text) { watcher_.gameMessage(key, text); }

    /// One frame boundary at `now` (the session's clock): taps what the
    /// running screen offers. `loginsStarted`: the logins the host was asked
    /// for since the start; a login screen that comes back after a lost
    /// connection is tapped again unless a login started since it came.
    /// Done once the rounds are played; Failed when the table is not reached,
    /// or a round does not end, within the bounds below.
    Outcome frame(double now, int loginsStarted);

    /// Why the player failed.
    const std::string& failure() const { return failure_; }
    const RoundWatcher& watcher() const { return watcher_; }

    /// From the start to the first seat at a table.
    static constexpr double kReachTableSeconds = 120;
    /// From the seat, or the last round's end, to the next round's end.
    static constexpr double kRoundSeconds = 120;
    /// A seat without a round this long after its bet bets again.
    static constexpr double kBetAgainSeconds = 15;
    /// A login that keeps the login screen this long failed: the guest login is tapped again.
    static constexpr double kLoginWaitSeconds = 30;
    /// A player at a table without a seat this long goes back to the lobby.
    static constexpr double kSeatlessSeconds = 20;

private:
    void atLogin(double now, int loginsStarted);
    void atLobby(double now);
    void atTable(double now);
    /// Opens the bet panel, takes its smallest chip and confirms, a step per call once its time has come.
    void placeBet(double now);
    bool fail(const std::string& why);

    RoundWatcher watcher_;
    int rounds_;
    std::FILE* out_;
    double nextTapAt_ = 0;
    /// When the table was first reached (or the last round ended); negative before.
    double roundClockFrom_ = -1;
    int roundsSeen_ = 0;
    /// The seats taken when the round's bound last started (RoundWatcher::seatsTaken).
    int seatsClocked_ = 0;
    /// The next step of placing the standing bet (0: the panel is opened) and when it is due.
    int betStep_ = 0;
    double betStepAt_ = 0;
    /// Rounds staked when the bet was last placed: a bet that led to no round is placed again.
    int stakedAtBet_ = -1;
    std::string failure_;
    /// The login screen last seen (nothing once another screen runs) and the logins started before it came.
    const engine::Scene* loginScene_ = nullptr;
    int loginsBeforeScene_ = 0;
    /// The logins started by the last look, and when the count last moved.
    int loginsSeen_ = 0;
    double loginStartedAt_ = 0;
    /// The seats taken when the standing bet was placed (RoundWatcher::seatsTaken).
    int seatsSeen_ = 0;
    /// The table shown without a seat since `seatlessSince_` (nothing while seated).
    const UILayer* seatlessBar_ = nullptr;
    double seatlessSince_ = 0;
};

} // namespace desktop
