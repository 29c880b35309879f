// Whether the user has money at stake, and the refresh the settling stacks ask for.
#include "ChipTestSupport.h"

#include "core/NotificationNames.h"
#include "data/ProfileParam.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/PlayersLayer.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ChipsSpent : public chip_test::ChipsTable {
protected:
    void SetUp() override
    {
        ChipsTable::SetUp();
        profile().setAccount("me@example.invalid");
    }
};

struct ChipSpentCase {
    const char* name;
    // Puts the table into the state under test. It runs after SetUp(), so the account is already
    // set and the table is open.
    std::function<void(ChipsSpent&, ChipsLayer&, GameLayer&, PlayersLayer&)> arrange;
};

// The user sits in seat 1 in every case; each breaks one condition.
const ChipSpentCase kChipNotSpentCases[] = {
    {"no_stake_at_all", [](ChipsSpent&, ChipsLayer&, GameLayer&, PlayersLayer&) {}},
    {"a_stake_in_hand_1_only", [](ChipsSpent&, ChipsLayer& chips, GameLayer&,
                                  PlayersLayer&) { chips.throwChip(1, 1, 100, ChipSet::kHandStake, 0, 0); }},
    {"a_stake_at_another_seat", [](ChipsSpent&, ChipsLayer& chips, GameLayer&,
                                   PlayersLayer&) { chips.throwChip(2, 0, 100, ChipSet::kHandStake, 0, 0); }},
    {"stood_up_and_watches_someone_elses_stake",
     [](ChipsSpent&, ChipsLayer& chips, GameLayer& table, PlayersLayer&) {
         // Standing up comes first, so the stake thrown to seat 1 afterwards is no longer the
         // user's, though it lies where theirs would.
         table.myPosProcess(-1);
         chips.throwChip(1, 0, 100, ChipSet::kHandStake, 0, 0);
     }},
    {"folded",
     [](ChipsSpent&, ChipsLayer& chips, GameLayer&, PlayersLayer& seats) {
         // The stake is in the right seat and hand, which leaves the fold as the one reason for
         // the answer to be false.
         chips.throwChip(1, 0, 100, ChipSet::kHandStake, 0, 0);
         seats.setIsMeFold(true);
     }},
};

class ChipsNotSpent : public ChipsSpent, public testing::WithParamInterface<ChipSpentCase> {};

TEST_P(ChipsNotSpent, IsFalse)
{
    GetParam().arrange(*this, chips(), table(), players());
    EXPECT_FALSE(chips().checkWasSpent());
}

INSTANTIATE_TEST_SUITE_P(Conditions, ChipsNotSpent, testing::ValuesIn(kChipNotSpentCases),
                         [](const testing::TestParamInfo<ChipSpentCase>& test) {
                             return std::string(test.param.name);
                         });

// The standalone layer is created last and so becomes the current instance. It is held by a
// reference because the frame that lets the table go would also release it from the pool.
TEST_F(ChipsSpent, IsFalseWithoutATable)
{
    engine::RefPtr<ChipsLayer> standalone = ChipsLayer::create();
    ASSERT_EQ(ChipsLayer::chipsLayer(), standalone.get());
    // A stack exists on the layer, so the result cannot come from an empty felt.
    standalone->readChipSet(0, 0);
    table().removeFromParent();
    frame();
    ASSERT_EQ(GameLayer::gameLayer(), nullptr);
    EXPECT_FALSE(standalone->checkWasSpent());
}

// The null stack, the dealer's seat and seat numbers off the table make no difference: exactly one
// notice is posted per call, with no object attached.
TEST_F(ChipsSpent, EveryRefreshPostsTheBetPanelsNoticeWithoutAnObject)
{
    for (const int seat : {0, 2, 3, -1, 99}) {
        SCOPED_TRACE(seat);
        // Cleared on each round, as the check compares the whole list of posts with a single name.
        posts().clear();
        chips().notifyRefreshPlayerChips(nullptr, seat);
        ASSERT_EQ(posts().names(), std::vector<std::string>{notification_names::NotifyUpdateUIBetChipImage});
        EXPECT_EQ(posts().posts()[0].object.get(), nullptr);
    }
}

} // namespace
