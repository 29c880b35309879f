/*
 * Maps each message key to the function that carries it out and to the way the engine goes on
 * afterwards. The rows form one constant array sorted by key, which `find` searches by halving.
 * The engine copies a row's ending into the run and calls its function, which may replace that
 * ending for its own message. Rows that hold until done leave the engine busy, so whatever their
 * function starts has to call `busydone` in the end. The functions defined here act on the table
 * layer or post a notification; the round's functions come from `RoundCommands`.
 */
#include "table/TableCommands.h"

#include "core/NotificationNames.h"
#include "engine/notify/NotificationCenter.h"
#include "table/GameLayer.h"
#include "table/PlayersLayer.h"
#include "table/RoundCommands.h"
#include "table/TableCommandText.h"

#include <algorithm>
#include <iterator>

namespace table_commands_detail {

using End = TableCommandEnd;
using R = RoundCommands;

// Serves both accessory keys, 74 and 75. Without a players layer it does nothing, and the row
// still lets the engine continue.
void accessoriesChanged(TableCommandRun& command)
{
    if (PlayersLayer* players = command.table.getPlayersLayer()) players->updatePlayersItem();
}

// Reads neither the table nor the text: the notification carries no object, and its observers do
// the work.
void sitLock(TableCommandRun& /*command*/)
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyOpenSitLock);
}

// In key order. A row without effects yet still ends as listed.
constexpr TableCommand kCommands[] = {
    {70, "table entered", End::continueAtOnce(), &TableCommands::tableEntered},
    {71, "user's seat", End::untilDone(), &TableCommands::mySeat},
    {72, "seat data", End::continueAtOnce(), &TableCommands::seatData},
    {73, "sit lock", End::continueAtOnce(), &sitLock},
    {74, "accessory worn", End::continueAtOnce(), &accessoriesChanged},
    {75, "accessory removed", End::continueAtOnce(), &accessoriesChanged},
    {77, "another seat's money", End::continueAtOnce(), &R::otherSeatMoney},
    {78, "freeze", End::untilDone(), &TableCommands::freeze},
    {79, "nothing", End::idle(), nullptr},
    {80, "new round", End::idle(), &R::newRound},
    {81, "bet placed", End::continueAtOnce(), &R::betPlaced},
    {82, "turn", End::continueAtOnce(), &R::turn},
    {83, "shuffle", End::holdFor(table_hold::kShuffle, "shuffle 6秒"), &R::shuffle},
    {84, "player card", End::holdFor(table_hold::kPlayerCard, "BJ_hitP 0.2秒"), &R::playerCard},
    {85, "dealer card", End::holdFor(table_hold::kDealerCard, "BJ_hitD 1秒"), &R::dealerCard},
    {86, "deal start", End::holdFor(table_hold::kDealStart, "BJ_hitD_c 0.5秒"), &R::dealStart},
    {87, "insurance offer", End::idle(), &R::insuranceOffer},
    {88, "insurance bet", End::idle(), &R::insuranceBet},
    {89, "insurance won", End::untilDone(), &R::insuranceWon},
    {90, "insurance lost", End::idle(), &R::insuranceLost},
    {91, "split", End::holdFor(table_hold::kSplit, "BJ_split 0.8秒"), &R::split},
    {92, "stand", End::continueAtOnce(), &R::stand},
    {93, "double down", End::idle(), &R::doubleDown},
    {94, "surrender", End::idle(), &R::surrender},
    {95, "hand result", End::holdFor(table_hold::kHandResult, "BJ_finish 1秒"), &R::handResult},
    {96, "round end", End::holdFor(table_hold::kRoundEnd, "BJ_end 1.55秒"), &R::roundEnd},
    {97, "snapshot", End::continueAtOnce(), &R::snapshot},
    {99, "free hands over", End::idle(), &R::freeHandsOver},
    {100, "no money for any table", End::continueAtOnce(), &R::noMoneyForAnyTable},
    {101, "bet above assets", End::idle(), &R::betAboveAssets},
    {103, "table minimum not met", End::idle(), &R::tableMinimumNotMet},
    {106, "reset table", End::untilDone(), &R::resetTable},
    {107, "stop timers", End::continueAtOnce(), &R::stopTimers},
    {108, "seat vacated", End::untilDone(), &R::seatVacated},
    {110, "experience gained", End::continueAtOnce(), &R::experienceGained},
    {111, "level up", End::continueAtOnce(), &R::levelUp},
    {114, "chat line", End::idle(), &R::chatLine},
    {115, "emoticon", End::continueAtOnce(), &R::emoticon},
    {116, "emoticon", End::continueAtOnce(), &R::emoticon},
    {117, "motion", End::idle(), &R::motion},
    {125, "sit failed", End::continueAtOnce(), &R::sitFailed},
    {126, "sit failed", End::continueAtOnce(), &R::sitFailed},
    {127, "sit failed", End::continueAtOnce(), &R::sitFailed},
};

} // namespace table_commands_detail

// Together with `end` this gives the half-open range that `find` searches, so `end` points past
// the last row and must not be read.
const TableCommand* TableCommands::begin()
{
    return std::begin(table_commands_detail::kCommands);
}

const TableCommand* TableCommands::end()
{
    return std::end(table_commands_detail::kCommands);
}

const TableCommand* TableCommands::find(SocketKey key)
{
    // The search relies on strictly rising keys; a row added out of order could hide itself or
    // others. Key 76 has no row and stops at 77, so the key still has to be compared. Key 200
    // stops at `end()`, which is why that test comes before the row is read.
    const TableCommand* row =
        std::lower_bound(begin(), end(), key, [](const TableCommand& r, SocketKey k) { return r.key < k; });
    return row != end() && row->key == key ? row : nullptr;
}

void TableCommands::tableEntered(TableCommandRun& command)
{
    // Both current-player values go to -1 together, so neither keeps a position from before the
    // table was entered.
    command.table.setnowPlayerIdx(-1);
    command.table.setnowPlayerPos(-1);
}

void TableCommands::mySeat(TableCommandRun& command)
{
    // The row holds the engine until done, so each way out of this function must lead to a
    // release. A text without a leading number reads as 0 and goes on as seat 0.
    const int seat = tableCommandInt(command.text);
    // Only "not seated" and the three player seats are announcements.
    if (seat < -1 || seat > 2) {
        // No operation starts for such a seat, so the hold is released here; otherwise the engine
        // would stay busy. For example, 3 ends here, while -1 and 2 go on to `myPosProcess`.
        command.table.busydone();
        return;
    }
    command.table.myPosProcess(seat);
}

void TableCommands::seatData(TableCommandRun& command)
{
    // The ending handed over starts as the row's, which is to continue at once.
    command.table.seatDataProcess(command.end);
}

void TableCommands::freeze(TableCommandRun& command)
{
    // The row holds until done and nothing is released here, so the engine waits for a later
    // `busydone`.
    command.table.freeze();
}
