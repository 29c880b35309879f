// The table's lists: achievements won (key 113), moods (118) and motions (119, 120).
#include "data/GameDataTestSupport.h"

#include "data/MotionData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;

/// A list of `ShopItemParam` as "item id/description/expire/count" lines.
std::vector<std::string> lines(const engine::RefArray* list)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < list->count(); ++i) {
        const auto* item = list->objectAtIndexAs<ShopItemParam>(i);
        // The fields are joined with slashes so that one string comparison covers a whole item. A
        // member the message leaves out reads as empty text or 0: `{"itemid":"E-2","expire":5}`
        // gives "E-2//5/0".
        result.push_back(std::string(item->getItemId()) + "/" + item->getDescription() + "/" +
                         std::to_string(item->getExpire()) + "/" + std::to_string(item->getCount()));
    }
    return result;
}

// These five stand in front of the server's moods after any key 118 message in the cases below,
// even one that is not JSON. They are absent until such a message comes, as a new table starts
// with an empty mood list.
const std::vector<std::string> kDefaultMoods = {"mood00//0/0", "mood01//0/0", "mood02//0/0", "mood03//0/0",
                                                "mood04//0/0"};

// The order matters, since the lists are compared element by element: the defaults come first,
// then the message's own moods in the order they were sent.
std::vector<std::string> withDefaults(std::vector<std::string> extra)
{
    std::vector<std::string> all = kDefaultMoods;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// `list` is the complete expected list, defaults included, and `posts` holds exactly the
// notifications of the second message, so an empty `posts` demands silence.
struct ListCase {
    const char* name;
    SocketKey key;
    const char* text;
    std::vector<std::string> list;
    std::vector<std::string> posts;
};

void PrintTo(const ListCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataList : public GameDataFixture, public testing::WithParamInterface<ListCase> {};

TEST_P(GameDataList, ReplacesTheListAndHandsTheTextToTheGestures)
{
    // A list from before, which every message replaces.
    send(GetParam().key, R"([{"itemid":"old","count":1}])");
    // The preparing message posts a notification of its own. Without this clearing, the cases that
    // expect no post would see that one.
    recorder().clear();
    send(GetParam().key, GetParam().text);
    // Every key but 118 is compared with the motion list, so a case for a third kind of list needs
    // its own branch here.
    const engine::RefArray* list = GetParam().key == 118 ? data().getMoodList() : data().getMotionList();
    EXPECT_EQ(lines(list), GetParam().list);
    EXPECT_EQ(posts(), GetParam().posts);
    // `back()` picks the newest call, because the preparing message may have handed over its text
    // too. The text must arrive unchanged even when it is no JSON, such as "nope".
    EXPECT_EQ(
        standIns().argumentsOf(GameGlobal::dataModal->motionData(), "checkPlayerMotionParamArray").back(),
        GetParam().text);
    EXPECT_TRUE(takeQueue().empty());
}

// Moods are announced only if the message added at least one object: `[{}]` adds a blank mood and
// posts, while `[1,"E-1",null]` adds none and stays quiet. Motions have no defaults and post even
// for an empty or unreadable list. Elements that are not objects, like the 7, are skipped.
INSTANTIATE_TEST_SUITE_P(
    Lists, GameDataList,
    testing::Values(
        ListCase{
            "moods",
            118,
            R"([{"itemid":"E-1","description":"Cats","expire":"1700000000"},{"itemid":"E-2","expire":5}])",
            withDefaults({"E-1/Cats/1700000000/0", "E-2//5/0"}),
            {"NotifyGetMoodList"}},
        ListCase{"moods_empty_array_keeps_the_defaults_quietly", 118, "[]", kDefaultMoods, {}},
        ListCase{"moods_only_non_objects", 118, "[1,\"E-1\",null]", kDefaultMoods, {}},
        ListCase{"moods_not_json", 118, "[{", kDefaultMoods, {}},
        ListCase{"moods_empty_object_counts", 118, "[{}]", withDefaults({"//0/0"}), {"NotifyGetMoodList"}},
        ListCase{"motions",
                 119,
                 R"([{"itemid":"U-1","description":"Kiss","count":3},7,{"itemid":"U-2"}])",
                 {"U-1/Kiss/0/3", "U-2//0/0"},
                 {"NotifyGetMotionList"}},
        ListCase{"motions_empty_array_still_posts", 119, "[]", {}, {"NotifyGetMotionList"}},
        ListCase{"motions_not_json_still_posts", 119, "nope", {}, {"NotifyGetMotionList"}}),
    [](const testing::TestParamInfo<ListCase>& test) { return std::string(test.param.name); });

// `list` is the whole motion list after the key 120 message, and `posted` says whether that
// message announces it once or not at all.
struct CountCase {
    const char* name;
    const char* text;
    std::vector<std::string> list;
    bool posted;
};

void PrintTo(const CountCase& test, std::ostream* out)
{
    *out << test.name;
}

class GameDataMotionCount : public GameDataFixture, public testing::WithParamInterface<CountCase> {};

TEST_P(GameDataMotionCount, UpdatesOrRemovesTheFirstMotionWithTheId)
{
    // U-1 is listed twice, with counts 3 and 9, so that a change to the second entry or to both
    // would show.
    send(119, R"([{"itemid":"U-1","count":3},{"itemid":"U-2","count":1},{"itemid":"U-1","count":9}])");
    // Key 119 posts the same notification name that is counted below, so its post has to go first.
    recorder().clear();
    send(120, GetParam().text);
    EXPECT_EQ(lines(data().getMotionList()), GetParam().list);
    EXPECT_EQ(recorder().count("NotifyGetMotionList"), GetParam().posted ? 1u : 0u);
}

// A count of zero or a missing one removes the entry, and a count sent as text is read as a
// number. An unknown id leaves the list alone but still posts. Only an empty array or a text that
// is no array posts nothing.
INSTANTIATE_TEST_SUITE_P(
    Counts, GameDataMotionCount,
    testing::Values(
        CountCase{"new_count", R"(["U-1",5])", {"U-1//0/5", "U-2//0/1", "U-1//0/9"}, true},
        CountCase{"used_up", R"(["U-1",0])", {"U-2//0/1", "U-1//0/9"}, true},
        CountCase{"count_as_text", R"(["U-2","4"])", {"U-1//0/3", "U-2//0/4", "U-1//0/9"}, true},
        CountCase{"no_count_removes", R"(["U-2"])", {"U-1//0/3", "U-1//0/9"}, true},
        CountCase{"unknown_id_changes_nothing", R"(["U-7",2])", {"U-1//0/3", "U-2//0/1", "U-1//0/9"}, true},
        CountCase{"empty_array", "[]", {"U-1//0/3", "U-2//0/1", "U-1//0/9"}, false},
        CountCase{"not_an_array", R"({"U-1":0})", {"U-1//0/3", "U-2//0/1", "U-1//0/9"}, false}),
    [](const testing::TestParamInfo<CountCase>& test) { return std::string(test.param.name); });

using GameDataAchievements = GameDataFixture;

TEST_F(GameDataAchievements, EachAchievementWonIsKeptFetchedAndAnnounced)
{
    // [{"icon":"A-1","name_en":"First Win"},{},{"icon":"","name_en":"Lucky 7"}], form-encoded.
    send(113, "%5B%7B%22icon%22%3A%22A-1%22%2C%22name_en%22%3A%22First+Win%22%7D%2C%7B%7D%2C"
              "%7B%22icon%22%3A%22%22%2C%22name_en%22%3A%22Lucky+7%22%7D%5D");
    // This has to stop the test on a wrong count, as the lines below dereference the records at 0
    // and 1.
    ASSERT_EQ(data().getAchieveMsgCount(), 2u) << "the element without members is skipped";
    EXPECT_STREQ(data().getAchieveMsgByIndex(0)->getIcon(), "A-1");
    EXPECT_STREQ(data().getAchieveMsgByIndex(0)->getName(), "First Win");
    EXPECT_STREQ(data().getAchieveMsgByIndex(1)->getName(), "Lucky 7");
    EXPECT_EQ(downloads().size(), 1u) << "the second has no icon";
    // The first achievement's picture is reported before the second achievement is announced, so
    // the order shows that each element is handled to its end in turn. The second has an empty
    // icon and gets no picture notice.
    EXPECT_EQ(posts(), (std::vector<std::string>{"NotifyGameAchieveDone", "NotifyGameAchievePicDownloadDone",
                                                 "NotifyGameAchieveDone"}));
    EXPECT_TRUE(takeQueue().empty());
}

TEST_F(GameDataAchievements, TextThatIsNotAnEncodedArrayAddsNothing)
{
    // In turn: nothing, a broken escape, an encoded object instead of an array, an array cut off
    // before its end, and the encoded `[1,2]`, whose elements are no objects. All go to the same
    // table, so the single count afterwards covers the five.
    for (const char* text : {"", "%ZZ", "%7B%22icon%22%3A%22A-1%22%7D", "[{\"icon\":\"A-1\"", "%5B1%2C2%5D"})
        send(113, text);
    EXPECT_EQ(data().getAchieveMsgCount(), 0u);
    EXPECT_TRUE(posts().empty());
}

TEST_F(GameDataAchievements, TheListIsReadAndEmptiedByIndex)
{
    send(113, "%5B%7B%22name_en%22%3A%22a%22%7D%2C%7B%22name_en%22%3A%22b%22%7D%2C%7B%22name_en%22%3A%22c%22%"
              "7D%5D");
    ASSERT_EQ(data().getAchieveMsgCount(), 3u);
    // With three entries the valid indexes are 0 to 2. Reading at 3 gives null, and removing at 7
    // below is ignored.
    EXPECT_EQ(data().getAchieveMsgByIndex(3), nullptr);
    data().removeAchieveMsgByIndex(7);
    data().removeAchieveMsgByIndex(1);
    ASSERT_EQ(data().getAchieveMsgCount(), 2u);
    // Removing "b" at index 1 closes the gap, so "c" moves from 2 to 1. Code that removes while
    // counting upwards has to allow for that shift.
    EXPECT_STREQ(data().getAchieveMsgByIndex(1)->getName(), "c");
    data().removeAllAchieveMsg();
    EXPECT_EQ(data().getAchieveMsgCount(), 0u);
}

} // namespace
