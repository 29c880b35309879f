// The profile's stake regions as the lobby lists them: VIP regions first, each group sorted by one column.
#include "data/ProfileParam.h"
#include "data/RegionParam.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

/// One region as a test writes it.
struct RegionRow {
    bool vip;
    const char* name;
    std::int64_t betMin = 0;
    std::int64_t betMax = 0;
    std::int64_t enterMin = 0;
    float hotRating = 0;
};

// Builds a profile that holds one region for each row, in row order. Each region is made in a
// unique_ptr and moved into the profile, so the helper keeps no region of its own. A caller has to
// hold the returned RefPtr for as long as it reads the raw region pointers the profile's lists
// give out.
engine::RefPtr<ProfileParam> profileWith(const std::vector<RegionRow>& rows)
{
    auto profile = engine::RefPtr<ProfileParam>::adopt(new ProfileParam());
    for (const RegionRow& row : rows) {
        auto region = std::make_unique<RegionParam>();
        region->setIsVip(row.vip);
        region->setName(row.name);
        region->setBetMin(row.betMin);
        region->setBetMax(row.betMax);
        region->setEnterMin(row.enterMin);
        region->setHotRating(row.hotRating);
        profile->addRegionParam(std::move(region));
    }
    return profile;
}

// Reduces a region list to its names in the same order, so a test compares plain text and a
// failure prints the names instead of pointers.
std::vector<std::string> names(const std::vector<RegionParam*>& regions)
{
    std::vector<std::string> list;
    for (const RegionParam* region : regions)
        list.emplace_back(region->getName());
    return list;
}

/// VIP bet 50, normal bet 10, VIP bet 20, normal bet 5; the other columns
/// order them differently, so each sort type shows which column it reads.
const std::vector<RegionRow> kFourRegions{
    {true, "vip50", 50, 900, 3000, 1.5F},
    {false, "normal10", 10, 100, 100, 9.0F},
    {true, "vip20", 20, 2000, 1000, 7.25F},
    {false, "normal5", 5, 800, 5000, 0.5F},
};

// VIP regions move to the front, but neither group is reordered: vip50, normal10, vip20, normal5
// comes back as vip50, vip20, normal10, normal5.
TEST(RegionList, AllRegionsPutVipFirstInListOrder)
{
    auto profile = profileWith(kFourRegions);
    EXPECT_EQ(names(profile->getAllRegionsArray()),
              (std::vector<std::string>{"vip50", "vip20", "normal10", "normal5"}));
    EXPECT_TRUE(profile->getAllRegionsArray_quick().empty()) << "no message fills the quick list";
}

TEST(RegionList, CleaningOutEmptiesTheList)
{
    auto profile = profileWith(kFourRegions);
    // The quick list is emptied first, while the ordinary list still holds four regions; in the
    // other order the size check could not tell the two lists apart.
    profile->cleanOutRegionsArray_quick();
    EXPECT_EQ(profile->getAllRegionsArray().size(), 4u) << "the quick list is another list";
    profile->cleanOutRegionsArray();
    EXPECT_TRUE(profile->getAllRegionsArray().empty());
    // Sorting draws on the same emptied list and accepts having nothing to sort.
    EXPECT_TRUE(profile->getSortRegionParams(ProfileParam::kSortByBetMin, true).empty());
}

struct SortCase {
    const char* name;
    // A raw number, so a case can also pass types that name no column, such as 7 and 255.
    std::uint8_t sortType;
    bool ascending;
    std::vector<std::string> order;
};

class RegionSort : public testing::TestWithParam<SortCase> {};

// The direction works inside each group and never lifts a normal region over a VIP one: by
// descending hot rating normal10 has the highest value, 9.0, yet comes third, after vip20 (7.25)
// and vip50 (1.5).
TEST_P(RegionSort, SortsEachGroupByItsColumn)
{
    auto profile = profileWith(kFourRegions);
    EXPECT_EQ(names(profile->getSortRegionParams(GetParam().sortType, GetParam().ascending)),
              GetParam().order);
    EXPECT_TRUE(profile->getSortRegionParams_quick(GetParam().sortType, GetParam().ascending).empty());
}

// Types 0 to 3 read betMin, betMax, enterMin and hotRating. Some expected orders equal the
// unsorted list order, for example bet_max_ascending (900 before 2000, then 100 before 800), so
// the case with the opposite direction is what proves that sorting took place. Keep both
// directions when changing a row.
INSTANTIATE_TEST_SUITE_P(
    Columns, RegionSort,
    testing::Values(
        SortCase{"bet_min_ascending", 0, true, {"vip20", "vip50", "normal5", "normal10"}},
        SortCase{"bet_min_descending", 0, false, {"vip50", "vip20", "normal10", "normal5"}},
        SortCase{"bet_max_ascending", 1, true, {"vip50", "vip20", "normal10", "normal5"}},
        SortCase{"bet_max_descending", 1, false, {"vip20", "vip50", "normal5", "normal10"}},
        SortCase{"enter_min_ascending", 2, true, {"vip20", "vip50", "normal10", "normal5"}},
        SortCase{"enter_min_descending", 2, false, {"vip50", "vip20", "normal5", "normal10"}},
        SortCase{"hot_rating_ascending", 3, true, {"vip50", "vip20", "normal5", "normal10"}},
        SortCase{"hot_rating_descending", 3, false, {"vip20", "vip50", "normal10", "normal5"}},
        SortCase{"unknown_type_keeps_list_order", 7, true, {"vip50", "vip20", "normal10", "normal5"}},
        SortCase{"unknown_type_ignores_direction", 255, false, {"vip50", "vip20", "normal10", "normal5"}}),
    [](const testing::TestParamInfo<SortCase>& test) { return std::string(test.param.name); });

TEST(RegionParamTest, StartsEmptyAndCopiesItsTexts)
{
    RegionParam region;
    EXPECT_EQ(region.getRoomNo(), 0);
    EXPECT_FALSE(region.getIsVip());
    EXPECT_FALSE(region.getIsFake());
    std::string name = "新手桌";
    region.setName(name.c_str());
    // Overwrites the buffer that was passed to setName; a region that had stored the pointer
    // instead of the text would now show the change.
    name.assign("changed");
    EXPECT_STREQ(region.getName(), "新手桌");
    // A null text is stored as an empty one. EXPECT_STREQ tells null from "", so the getters must
    // return a real string here.
    region.setCantMessage(nullptr);
    region.setCantValue(nullptr);
    EXPECT_STREQ(region.getCantMessage(), "");
    EXPECT_STREQ(region.getCantValue(), "");
}

} // namespace
