// The table command engine's command table: for each message key, its command and how it ends.
#pragma once

#include "core/SocketKey.h"

#include <string>

class GameLayer;

/// How a command ends, as the engine's loop reads it.
enum class TableCommandEndKind {
    /// The engine takes the next message at once, in the same step.
    Continue,
    /// The engine is busy for a fixed time, then takes the next message.
    HoldFor,
    /// The engine is busy until an operation the command started calls `busydone`.
    HoldUntilDone,
    /// The step ends; the next arrival or release resumes the engine.
    Idle,
};

struct TableCommandEnd {
    TableCommandEndKind kind = TableCommandEndKind::Continue;
    /// The hold time of `HoldFor`.
    double seconds = 0;
    /// Names a timed hold for diagnostics; never shown.
    const char* label = "";

    static constexpr TableCommandEnd continueAtOnce() { return {TableCommandEndKind::Continue, 0, ""}; }
    static constexpr TableCommandEnd idle() { return {TableCommandEndKind::Idle, 0, ""}; }
    static constexpr TableCommandEnd untilDone() { return {TableCommandEndKind::HoldUntilDone, 0, ""}; }
    static constexpr TableCommandEnd holdFor(double seconds, const char* label)
    {
        return {TableCommandEndKind::HoldFor, seconds, label};
    }
};

/// The engine's hold times. Each must stay at least as long as the animation it covers.
namespace table_hold {
/// The deck is built, cut and sent into the shoe.
inline constexpr double kShuffle = 6.0;
/// A player card flies from the shoe and turns face up.
inline constexpr double kPlayerCard = 0.2;
/// The same after the user's seat has split: the card also finds its hand of two.
inline constexpr double kPlayerCardAfterSplit = 0.4;
/// The dealer's first card flies in and turns.
inline constexpr double kDealerFirstCard = 0.8;
/// A later dealer card, or the turn of the face-down card with its score and marks.
inline constexpr double kDealerCard = 1.0;
/// The dealer's face-down card flies in (the peek runs on after it).
inline constexpr double kDealStart = 0.5;
/// A seat's two cards, its stake and its score plate part into two hands.
inline constexpr double kSplit = 0.8;
/// One hand's result mark shows and its chips are settled.
inline constexpr double kHandResult = 1.0;
/// The round's cards fly back to the dealer and the marks fade.
inline constexpr double kRoundEnd = 1.55;
} // namespace table_hold

/// The context of one command: the message's text, and how the command ends.
/// The engine fills `end` from the command's row before the command runs;
/// a command whose ending depends on its message changes it.
struct TableCommandRun {
    GameLayer& table;
    const std::string& text;
    TableCommandEnd end;
};

/// One row of the command table.
struct TableCommand {
    SocketKey key;
    /// What the command does, for diagnostics.
    const char* name;
    /// Its ending unless the command decides otherwise for its message.
    TableCommandEnd end;
    /// The command's effects; null for a command without any yet.
    void (*run)(TableCommandRun& command);
};

/// The command table, and the commands that are the table layer's own.
struct TableCommands {
    /// The row of `key`; null for a key without a command (dropped, continue).
    static const TableCommand* find(SocketKey key);
    /// Every row, in key order.
    static const TableCommand* begin();
    static const TableCommand* end();

    // The table layer's own commands, which use its private state.
    static void tableEntered(TableCommandRun& command);
    static void mySeat(TableCommandRun& command);
    static void seatData(TableCommandRun& command);
    static void freeze(TableCommandRun& command);
};
