// The rows of the table protocol, and the index from key to row that the build makes of them.
#include "data/GameDataProtocol.h"

#include "data/GameData.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

// The default needs: any scene, no table layer, one field. Since every text has at least one
// field, a row with these needs turns no message away.
constexpr KeyNeeds kNothing{};
constexpr KeyNeeds kTableScene{.scene = SceneNeed::TableScene};
constexpr KeyNeeds kNotInLobby{.scene = SceneNeed::NotLobby};
constexpr KeyNeeds kTableLayer{.tableLayer = true};
constexpr KeyNeeds kTableLayerAndThreeFields{.tableLayer = true, .fields = 3};

// Being constexpr, this can be called inside the table and still leave it a compile-time constant.
// atLeastFields(7) asks for seven fields and leaves the scene and table layer at their defaults.
constexpr KeyNeeds atLeastFields(std::uint8_t count)
{
    return KeyNeeds{.fields = count};
}

} // namespace

// A friend's nested class, so that the rows may name GameData's private steps.
struct GameDataProtocol::Table {
    using G = GameData;

    // Keys without a row (62 to 69, 112, 122, 124, 136, and all outside 58 to 150) are ignored.
    static constexpr KeyRule kRules[] = {
        // first, last, step, queueing, needs
        {58, 61, &G::handleGift, Queueing::Never, kTableLayerAndThreeFields},
        {70, 70, &G::handleTableEntered, Queueing::Always, kNothing},
        {71, 71, nullptr, Queueing::Always, kNothing},
        {72, 72, &G::handleSeatData, Queueing::Always, kNothing},
        {73, 73, nullptr, Queueing::Always, kNothing},
        {74, 74, &G::handleAccessoryWorn, Queueing::Always, kTableScene},
        {75, 75, &G::handleAccessoryRemoved, Queueing::WhenAccepted, kNotInLobby},
        {76, 97, nullptr, Queueing::Always, kNothing},
        {98, 98, &G::handleBetLimit, Queueing::Never, kNothing},
        {99, 99, nullptr, Queueing::Always, kNothing},
        {100, 100, &G::handleNoTableAffordable, Queueing::WhileTargeted, kNothing},
        {101, 101, nullptr, Queueing::Always, kNothing},
        {102, 102, &G::handleChipsSupplied, Queueing::Never, kNothing},
        {103, 103, &G::handleTableMinimumNotMet, Queueing::WhileTargeted, kNothing},
        {104, 111, nullptr, Queueing::Always, kNothing},
        {113, 113, &G::handleAchievements, Queueing::Never, kNothing},
        {114, 117, nullptr, Queueing::Always, kNothing},
        {118, 118, &G::handleMoodList, Queueing::Never, kNothing},
        {119, 119, &G::handleMotionList, Queueing::Never, kNothing},
        {120, 120, &G::handleMotionCount, Queueing::Never, kNothing},
        {121, 121, nullptr, Queueing::Always, kNothing},
        {123, 123, nullptr, Queueing::Always, kNothing},
        {125, 127, &G::handleSitFailed, Queueing::WhileTargeted, kNothing},
        {128, 128, &G::handlePlayerProfile, Queueing::Never, kNothing},
        {129, 129, &G::handleEventItems, Queueing::Never, kTableLayer},
        {130, 130, &G::handleTableTip, Queueing::Never, kNothing},
        {131, 131, &G::handleAddFriendResult, Queueing::Never, kNothing},
        {132, 132, &G::handleLeaveNotice, Queueing::Never, kNothing},
        {133, 133, &G::handleReward, Queueing::Never, kNothing},
        {134, 134, &G::handleFreePlayEvent, Queueing::Never, kNothing},
        {135, 135, &G::handleJackpot, Queueing::Never, kNothing},
        {137, 137, &G::handleSlotResult, Queueing::Never, atLeastFields(7)},
        {138, 138, &G::handleFreePlays, Queueing::Never, kNothing},
        {139, 139, &G::handleBetOff, Queueing::Never, kNothing},
        {140, 140, &G::handleMoney, Queueing::Never, kNothing},
        {141, 141, &G::handleMoney, Queueing::Always, kNothing},
        {142, 145, nullptr, Queueing::Always, kNothing},
        {146, 146, &G::handleBonusMoney, Queueing::Always, kNothing},
        {147, 147, &G::handleScratchCountdown, Queueing::Never, atLeastFields(2)},
        {148, 148, &G::handleScratchReady, Queueing::Never, kNothing},
        {149, 149, &G::handleServerError, Queueing::Never, kNothing},
        {150, 150, &G::handleScratchCard, Queueing::Never, atLeastFields(5)},
    };

    // The range is read from the outer rows, here 58 and 150, which is right only because the rows
    // stand in key order. A new row at either end moves the range by itself.
    static constexpr SocketKey kFirstKey = std::begin(kRules)->first;
    static constexpr SocketKey kLastKey = std::rbegin(kRules)->last;
    // Marks a key that no row names. The assertion below keeps the row count under 255, so a real
    // row index fits in one byte and can't be mistaken for this marker.
    static constexpr std::uint8_t kNoRule = 0xFF;
    static_assert(std::size(kRules) < kNoRule);

    /// The row of every key from the first to the last, so that a message
    /// finds its row with one subtraction.
    static constexpr auto kRowOfKey = [] {
        // One byte for each key in the range, gaps included: 150 - 58 + 1 = 93 entries.
        std::array<std::uint8_t, static_cast<std::size_t>(kLastKey - kFirstKey + 1)> rows{};
        // Without this fill the gaps would keep the value 0, which is a valid index, and keys such
        // as 62 would be handled by the gift row.
        rows.fill(kNoRule);
        // Starts one below the first key so that the first row passes the order check: 58 is
        // greater than 57.
        SocketKey previousLast = kFirstKey - 1;
        for (std::size_t row = 0; row < std::size(kRules); ++row) {
            const KeyRule& rule = kRules[row];
            // In key order, no key twice: a row out of place fails the build here.
            if (rule.first <= previousLast || rule.last < rule.first) throw "rows out of key order";
            // The next row must start above this key. Gaps are allowed, as from 61 to 70, but an
            // overlap is not.
            previousLast = rule.last;
            // Each key of the run gets the same row index: 58 to 61 fill entries 0 to 3 with row
            // 0, and 70 fills entry 12 with row 1.
            for (SocketKey key = rule.first; key <= rule.last; ++key)
                rows[static_cast<std::size_t>(key - kFirstKey)] = static_cast<std::uint8_t>(row);
        }
        return rows;
    }();
};

std::span<const KeyRule> GameDataProtocol::rules()
{
    // The span refers to a static array, so it stays valid for the whole run of the program and
    // callers need not copy the rows.
    return Table::kRules;
}

const KeyRule* GameDataProtocol::ruleFor(SocketKey key)
{
    // This must come before the subtraction below, since a key outside the range would give an
    // index outside the array.
    if (key < Table::kFirstKey || key > Table::kLastKey) return nullptr;
    // Key 72 gives entry 72 - 58 = 14, which holds row 3, the seat data row. Key 62 gives entry 4,
    // which holds the marker, so the result is null.
    const std::uint8_t row = Table::kRowOfKey[static_cast<std::size_t>(key - Table::kFirstKey)];
    return row == Table::kNoRule ? nullptr : &Table::kRules[row];
}
