// The round's commands: bets, cards, turns, insurance, hand results, the table snapshot, chat and gestures.
#pragma once

struct TableCommandRun;

/// One operation per message key; the command table (`TableCommands`) says
/// which key runs which and how each ends. A seat or hand read from the
/// text that lies outside the table is skipped, never used as an index.
struct RoundCommands {
    static void otherSeatMoney(TableCommandRun& command);     // 77
    static void newRound(TableCommandRun& command);           // 80
    static void betPlaced(TableCommandRun& command);          // 81
    static void turn(TableCommandRun& command);               // 82
    static void shuffle(TableCommandRun& command);            // 83
    static void playerCard(TableCommandRun& command);         // 84
    static void dealerCard(TableCommandRun& command);         // 85
    static void dealStart(TableCommandRun& command);          // 86
    static void insuranceOffer(TableCommandRun& command);     // 87
    static void insuranceBet(TableCommandRun& command);       // 88
    static void insuranceWon(TableCommandRun& command);       // 89
    static void insuranceLost(TableCommandRun& command);      // 90
    static void split(TableCommandRun& command);              // 91
    static void stand(TableCommandRun& command);              // 92
    static void doubleDown(TableCommandRun& command);         // 93
    static void surrender(TableCommandRun& command);          // 94
    static void handResult(TableCommandRun& command);         // 95
    static void roundEnd(TableCommandRun& command);           // 96
    static void snapshot(TableCommandRun& command);           // 97
    static void freeHandsOver(TableCommandRun& command);      // 99
    static void noMoneyForAnyTable(TableCommandRun& command); // 100
    static void betAboveAssets(TableCommandRun& command);     // 101
    static void tableMinimumNotMet(TableCommandRun& command); // 103
    static void resetTable(TableCommandRun& command);         // 106
    static void stopTimers(TableCommandRun& command);         // 107
    static void seatVacated(TableCommandRun& command);        // 108
    static void experienceGained(TableCommandRun& command);   // 110
    static void levelUp(TableCommandRun& command);            // 111
    static void chatLine(TableCommandRun& command);           // 114
    static void emoticon(TableCommandRun& command);           // 115, 116
    static void motion(TableCommandRun& command);             // 117
    static void sitFailed(TableCommandRun& command);          // 125, 126, 127
};
