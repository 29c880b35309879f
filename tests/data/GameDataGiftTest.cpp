// Gifts thrown between seats (keys 58 to 61) and event items (key 129), with and without a table layer.
#include "data/GameDataTestSupport.h"

#include "toolkit/CodeUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;
using game_data_test::MessageCase;

/// The user sits in this seat in every case.
constexpr int kMySeat = 1;

// Runs each message twice, first without a table layer and then with the user seated, because
// gifts and event items have effects only at a table. Nothing is cleared between the two sends:
// the first must leave the recorder empty, so everything compared afterwards comes from the
// second.
class GameDataItems : public GameDataFixture, public testing::WithParamInterface<MessageCase> {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        // The folder is a static setting that becomes part of the icon's path, so it is set before
        // every case rather than inherited from another test.
        CodeUtility::s_szResourceFolder = "SD";
    }
    /// Without a table layer the message does nothing at all; with one, the case's posts.
    void check()
    {
        const MessageCase& test = GetParam();
        send(test.key, test.text.c_str());
        EXPECT_TRUE(posts().empty()) << "without a table layer";
        EXPECT_TRUE(downloads().empty());

        // From here on a table exists, and the same text is sent again unchanged. A case with an
        // empty list of posts thus means that the message itself is refused, not that the table is
        // missing.
        openTable(kMySeat);
        send(test.key, test.text.c_str());
        EXPECT_EQ(posts(), test.posts);
        EXPECT_EQ(takeQueue(), test.queued);
        // The expected number of downloads is derived from the posts and not written in the cases.
        // A wearable gift from the user to the user posts NotifyShopPicDownloadDone but no item,
        // so it adds nothing to either side.
        EXPECT_EQ(downloads().size(), itemsPosted()) << "each item fetches its icon";
    }
    // Counts both kinds of item, so the same check serves the gift suite and the event suite.
    std::size_t itemsPosted()
    {
        return recorder().count("NotifyGetGiftItem") + recorder().count("NotifyGetEventItem");
    }
};

TEST_P(GameDataItems, PostsOneItemPerValidSeat)
{
    check();
}

// The user sits in seat 1; a gift 1 -> 1 is from the user to the user.
INSTANTIATE_TEST_SUITE_P(
    Gifts, GameDataItems,
    testing::Values(
        MessageCase{"wearable_to_two_seats",
                    58,
                    "0 [1,2] C-100",
                    {"NotifyGetGiftItem item C-100 num 0 num2 1 worn",
                     "NotifyGetGiftItem item C-100 num 0 num2 2 worn"},
                    {}},
        MessageCase{"negative_receivers_are_skipped",
                    58,
                    "0 [-1,2] C-100",
                    {"NotifyGetGiftItem item C-100 num 0 num2 2 worn"},
                    {}},
        MessageCase{"receivers_outside_the_seats_are_skipped",
                    58,
                    "2 [3,7,3000000000,-9999999999,0] C-100",
                    {"NotifyGetGiftItem item C-100 num 2 num2 0 worn"},
                    {}},
        MessageCase{
            "from_the_dealer", 58, "3 [0] C-100", {"NotifyGetGiftItem item C-100 num 3 num2 0 worn"}, {}},
        MessageCase{"giver_beyond_the_dealer", 58, "4 [0] C-100", {}, {}},
        MessageCase{"giver_minus_one", 58, "-1 [0] C-100", {}, {}},
        MessageCase{"giver_of_twenty_digits", 58, "18446744073709551616 [0] C-100", {}, {}},
        MessageCase{"receivers_as_texts",
                    58,
                    R"(0 ["2"] C-100)",
                    {"NotifyGetGiftItem item C-100 num 0 num2 2 worn"},
                    {}},
        MessageCase{"user_dresses_a_gift_to_self", 58, "1 [1] C-100", {"NotifyShopPicDownloadDone"}, {}},
        MessageCase{"user_gives_self_and_another",
                    58,
                    "1 [1,0] C-100",
                    {"NotifyShopPicDownloadDone", "NotifyGetGiftItem item C-100 num 1 num2 0 worn"},
                    {}},
        MessageCase{
            "another_item", 59, "0 [1] E-5", {"NotifyGetGiftItem item E-5 num 0 num2 1 not worn"}, {}},
        MessageCase{
            "another_item_60", 60, "2 [0] E-5", {"NotifyGetGiftItem item E-5 num 2 num2 0 not worn"}, {}},
        MessageCase{"another_item_to_self_does_nothing", 61, "1 [1] E-5", {}, {}},
        MessageCase{"another_item_self_and_another",
                    61,
                    "1 [1,2] E-5",
                    {"NotifyGetGiftItem item E-5 num 1 num2 2 not worn"},
                    {}},
        MessageCase{"two_fields", 58, "0 [1]", {}, {}},
        MessageCase{"receivers_not_json", 58, "0 [1, C-100", {}, {}},
        MessageCase{"receivers_not_an_array", 58, R"(0 {"a":1} C-100)", {}, {}},
        MessageCase{"receivers_empty", 58, "0 [] C-100", {}, {}}),
    game_data_test::caseName);

// An item's num is the element's position in the array and num2 is its number field. Skipped
// elements keep their position: in [5, E-2, null] the item E-2 is announced with num 1. Only the
// first three elements are looked at, so E-4 in fourth place is dropped although it is well
// formed. A serial of "0" or "" means no item, while a serial given as the number 12 is read as
// the text "12".
INSTANTIATE_TEST_SUITE_P(
    EventItems, GameDataItems,
    testing::Values(
        MessageCase{"first_three_elements_only",
                    129,
                    R"([{"serial":"E-1","number":3},{"serial":"0","number":1},{"serial":"","number":1},)"
                    R"({"serial":"E-4","number":2}])",
                    {"NotifyGetEventItem item E-1 num 0 num2 3 worn"},
                    {}},
        MessageCase{"elements_that_are_no_objects_are_skipped",
                    129,
                    R"([5,{"serial":"E-2","number":"7"},null])",
                    {"NotifyGetEventItem item E-2 num 1 num2 7 worn"},
                    {}},
        MessageCase{"serial_as_number",
                    129,
                    R"([{"serial":12,"number":1}])",
                    {"NotifyGetEventItem item 12 num 0 num2 1 worn"},
                    {}},
        MessageCase{"not_an_array", 129, R"({"serial":"E-1"})", {}, {}},
        MessageCase{"not_json", 129, "[{", {}, {}}),
    game_data_test::caseName);

using GameDataGift = GameDataFixture;

// The item is still announced under its odd name; only the download is withheld. The names cover
// climbing out of the folder, the bare parent folder and a separator inside the name.
TEST_F(GameDataGift, AnItemWithAHostileIconIsPostedButFetchesNothing)
{
    openTable(kMySeat);
    send(58, "0 [2] ../../x");
    send(129, R"([{"serial":"..","number":1},{"serial":"a/b","number":1}])");
    // One gift and two event items make three, so no name is turned away before the announcement.
    EXPECT_EQ(recorder().count("NotifyGetGiftItem") + recorder().count("NotifyGetEventItem"), 3u);
    EXPECT_TRUE(downloads().empty());
}

TEST_F(GameDataGift, AGiftFetchesItsIconFromTheStoreIntoTheShopFolder)
{
    // HD differs from the SD of the parameterised cases, which shows that the folder is read from
    // the setting.
    CodeUtility::s_szResourceFolder = "HD";
    openTable(kMySeat);
    send(59, "0 [2] E-77");
    // ASSERT guards the access to the first path below.
    ASSERT_EQ(downloadPaths().size(), 1u);
    EXPECT_EQ(downloadPaths()[0], writablePath() + "shop/HD/E-77.png");
}

// A gift from the user to the user is worn at once, and seat and profile must both be updated so
// that they agree.
TEST_F(GameDataGift, TheUserDressesTheirOwnGiftOnTheSeatAndTheProfile)
{
    openTable(kMySeat);
    send(58, "1 [1] C-100");
    EXPECT_STREQ(seat(kMySeat).getItemAccessory(), "C-100");
    EXPECT_STREQ(profile().getItemAccessory(), "C-100");
    // Key 59 carries an item that is not worn, so C-100 from the first message has to survive it.
    send(59, "1 [1] E-5");
    EXPECT_STREQ(profile().getItemAccessory(), "C-100") << "only a wearable gift is worn";
}

// The items field is how many event items the one-element message should announce for a user in
// that seat.
struct SeatCase {
    const char* name;
    int mySeat;
    std::size_t items;
};

void PrintTo(const SeatCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataEventItemSeat : public GameDataFixture, public testing::WithParamInterface<SeatCase> {};

// The message is the same in every case, so the user's own seat is the only thing that decides the
// result.
TEST_P(GameDataEventItemSeat, NeedsTheUserInSeatZeroToThree)
{
    openTable(GetParam().mySeat);
    send(129, R"([{"serial":"E-1","number":3}])");
    EXPECT_EQ(recorder().count("NotifyGetEventItem"), GetParam().items);
}

// The upper bound is 3 inclusive, although seat 3 is refused as a receiver of gifts; seats 4 and 7
// get nothing. Announcing -5 does not unseat the user: the seat held before stays in force, and so
// the item still arrives.
INSTANTIATE_TEST_SUITE_P(Seats, GameDataEventItemSeat,
                         testing::Values(SeatCase{"seat_0", 0, 1}, SeatCase{"seat_2", 2, 1},
                                         SeatCase{"seat_3", 3, 1}, SeatCase{"seat_4", 4, 0},
                                         SeatCase{"announced_minus_5_keeps_the_last_seat", -5, 1},
                                         SeatCase{"seat_7", 7, 0}),
                         [](const testing::TestParamInfo<SeatCase>& test) {
                             // GoogleTest builds the test's name from this text, so the case names
                             // must be unique and use only letters, digits and underscores.
                             return std::string(test.param.name);
                         });

} // namespace
