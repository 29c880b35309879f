// The seat record: reset values, and the photo download with its limit of three requests.
#include "data/GameDataTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "toolkit/MemoryFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using game_data_test::GameDataFixture;

/// One property: how to give it a value other than its reset value, and how to read it.
struct Property {
    // Also becomes the last part of the gtest case name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    // Has to leave the record reading differently from resetValue, or the test stops before it
    // tries the reset.
    std::function<void(PlayerData&)> change;
    // Turns the value into text, so that strings, 64-bit amounts, floats and flags can share one
    // table and one comparison.
    std::function<std::string(const PlayerData&)> read;
    // Must be spelled exactly as read prints it: std::to_string gives "0.000000" for a zero float
    // and "1" for a flag that is true.
    const char* resetValue;
};

// gtest finds this through the namespace of Property and prints the name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const Property& property, std::ostream* out)
{
    *out << property.name;
}

// Copies the characters, so the comparison is by content and not by pointer. A null value is not
// allowed here, because std::string cannot be built from one.
std::string text(const char* value)
{
    return value;
}

const std::vector<Property>& properties()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the caller.
    static const std::vector<Property> list = {
        {"Nickname", [](PlayerData& p) { p.setNickname("Ann"); },
         [](const PlayerData& p) { return text(p.getNickname()); }, ""},
        {"Account", [](PlayerData& p) { p.setAccount("ann@an"); },
         [](const PlayerData& p) { return text(p.getAccount()); }, ""},
        {"Title", [](PlayerData& p) { p.setTitle("Shark"); },
         [](const PlayerData& p) { return text(p.getTitle()); }, ""},
        {"PhotoString", [](PlayerData& p) { p.setPhotoString("http://p/a.jpg"); },
         [](const PlayerData& p) { return text(p.getPhotoString()); }, ""},
        {"CMoney", [](PlayerData& p) { p.setCMoney(5'000'000'000); },
         [](const PlayerData& p) { return std::to_string(p.getCMoney()); }, "0"},
        {"ItemAccessory", [](PlayerData& p) { p.setItemAccessory("C-1"); },
         [](const PlayerData& p) { return text(p.getItemAccessory()); }, ""},
        {"Level", [](PlayerData& p) { p.setLevel(12); },
         [](const PlayerData& p) { return std::to_string(p.getLevel()); }, "0"},
        {"Diamond", [](PlayerData& p) { p.setDiamond(3); },
         [](const PlayerData& p) { return std::to_string(p.getDiamond()); }, "0"},
        {"Exp", [](PlayerData& p) { p.setExp(0.5F); },
         [](const PlayerData& p) { return std::to_string(p.getExp()); }, "0.000000"},
        {"NowBaseExp", [](PlayerData& p) { p.setNowBaseExp(100); },
         [](const PlayerData& p) { return std::to_string(p.getNowBaseExp()); }, "0"},
        {"NextBaseExp", [](PlayerData& p) { p.setNextBaseExp(200); },
         [](const PlayerData& p) { return std::to_string(p.getNextBaseExp()); }, "0"},
        {"IsMale", [](PlayerData& p) { p.setIsMale(false); },
         [](const PlayerData& p) { return std::to_string(p.getIsMale()); }, "1"},
        {"BestWin", [](PlayerData& p) { p.setBestWin(7); },
         [](const PlayerData& p) { return std::to_string(p.getBestWin()); }, "0"},
        {"MaxCMoney", [](PlayerData& p) { p.setMaxCMoney(8); },
         [](const PlayerData& p) { return std::to_string(p.getMaxCMoney()); }, "0"},
        {"TodayRound", [](PlayerData& p) { p.setTodayRound(9); },
         [](const PlayerData& p) { return std::to_string(p.getTodayRound()); }, "0"},
        {"TodayWin", [](PlayerData& p) { p.setTodayWin(10); },
         [](const PlayerData& p) { return std::to_string(p.getTodayWin()); }, "0"},
        {"AccumulateWin", [](PlayerData& p) { p.setAccumulateWin(11); },
         [](const PlayerData& p) { return std::to_string(p.getAccumulateWin()); }, "0"},
        {"AccumulateBonus", [](PlayerData& p) { p.setAccumulateBonus(12); },
         [](const PlayerData& p) { return std::to_string(p.getAccumulateBonus()); }, "0"},
        {"WillVisibleFlag", [](PlayerData& p) { p.setWillVisibleFlag(PlayerData::kEmpty); },
         [](const PlayerData& p) { return std::to_string(p.getWillVisibleFlag()); }, "0"},
        {"HaveGetPhotoImage",
         [](PlayerData& p) {
             // The address has to be set first: goGetImage asks for nothing without one, and the
             // flag would then still read "0".
             p.setPhotoString("http://p/a.jpg");
             p.goGetImage();
         },
         [](const PlayerData& p) { return std::to_string(p.getHaveGetPhotoImage()); }, "0"},
        {"PhotoRequestCount",
         [](PlayerData& p) {
             // One request takes the count from 0 to 1. No answer is given, so resetData is also
             // tried while a request is open.
             p.setPhotoString("http://p/a.jpg");
             p.goGetImage();
         },
         [](const PlayerData& p) { return std::to_string(p.getPhotoRequestCount()); }, "0"},
        {"Photo",
         [](PlayerData& p) {
             // Nine bytes: the eight of the PNG signature and one more. The answer is handed over
             // directly, without a request before it, and sizeof works here only because png is an
             // array and not a pointer.
             unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0};
             p.notifyFileReadDone(png, sizeof png, nullptr);
         },
         [](const PlayerData& p) { return std::string(p.getPhotoMemoryFile() ? "photo" : "none"); }, "none"},
    };
    return list;
}

class PlayerDataReset : public GameDataFixture, public testing::WithParamInterface<Property> {};

// Reads the property three times: after create, after the change and after resetData. CMoney, for
// example, must read "0", then something else (5000000000), then "0" again.
TEST_P(PlayerDataReset, StartsAtItsResetValueAndGoesBackToIt)
{
    const Property& property = GetParam();
    engine::RefPtr<PlayerData> record(PlayerData::create());
    EXPECT_EQ(property.read(*record), property.resetValue) << "after create";
    property.change(*record);
    // An assertion that stops the test: if the change did nothing, the last comparison would pass
    // without proving that resetData restores anything.
    ASSERT_NE(property.read(*record), property.resetValue) << "the change must be visible";
    record->resetData();
    EXPECT_EQ(property.read(*record), property.resetValue) << "after resetData";
}

INSTANTIATE_TEST_SUITE_P(Properties, PlayerDataReset, testing::ValuesIn(properties()),
                         [](const testing::TestParamInfo<Property>& test) {
                             // Gives each case a readable name that ends in the property, such as
                             // "/Nickname", in place of a running index.
                             return std::string(test.param.name);
                         });

// These four flags are checked only after create. They are not in the property table, so a change
// to how resetData treats them would not be noticed here.
TEST_F(GameDataFixture, PlayerDataRelationshipFlagsStartCleared)
{
    engine::RefPtr<PlayerData> record(PlayerData::create());
    EXPECT_FALSE(record->getIsMe());
    EXPECT_FALSE(record->getIsFriend());
    EXPECT_FALSE(record->getIsFollow());
    EXPECT_FALSE(record->getIsBlacklist());
}

using PlayerDataPhoto = GameDataFixture;

TEST_F(PlayerDataPhoto, AUrlThatKeepsFailingIsRequestedExactlyThreeTimesUntilAReset)
{
    engine::RefPtr<PlayerData> record(PlayerData::create());
    record->setPhotoString("http://photos/ann.jpg");
    // Five attempts meet the limit of three. Attempts 0, 1 and 2 each add a read, which is
    // answered with no bytes. Attempts 3 and 4 add none: the size stays 3, which is not greater
    // than 3 or 4, so the guard keeps completeRead from being called for a read that does not
    // exist.
    for (int attempt = 0; attempt < 5; ++attempt) {
        record->goGetImage();
        if (reads().size() > static_cast<std::size_t>(attempt))
            completeRead(static_cast<std::size_t>(attempt), {});
    }
    EXPECT_EQ(reads(), std::vector<std::string>(3, "http://photos/ann.jpg"));
    EXPECT_EQ(recorder().count("GetPlayerImageDone"), 3u) << "every failed answer is announced";
    // An earlier failed answer clears this flag, as OneRequestAtATime shows after its first
    // request. Only the answer to the last permitted request leaves it set.
    EXPECT_TRUE(record->getHaveGetPhotoImage()) << "after the third request the flag stays set";

    // The same record is used again. The new address must come after resetData, which empties the
    // photo address along with the count and the flag.
    record->resetData();
    record->setPhotoString("http://photos/bob.jpg");
    record->goGetImage();
    EXPECT_EQ(reads().size(), 4u) << "a reset starts the count again";
    EXPECT_EQ(reads().back(), "http://photos/bob.jpg");
    // Index 3 is the fourth read. Answering it ends the request, which holds a reference to the
    // record for as long as it is open.
    completeRead(3, {});
}

TEST_F(PlayerDataPhoto, OneRequestAtATime)
{
    engine::RefPtr<PlayerData> record(PlayerData::create());
    record->setPhotoString("http://photos/ann.jpg");
    record->goGetImage();
    // The second call comes while the first request is open, so neither the reads nor the count
    // may grow. An open request must not use up one of the three tries.
    record->goGetImage();
    EXPECT_EQ(reads().size(), 1u);
    EXPECT_EQ(record->getPhotoRequestCount(), 1);
    // An empty answer still ends the request and clears the flag, which makes room for another
    // try.
    completeRead(0, {});
    EXPECT_FALSE(record->getHaveGetPhotoImage());
}

TEST_F(PlayerDataPhoto, NothingToFetchWithoutAUrlOrWithAPhotoHeld)
{
    engine::RefPtr<PlayerData> noUrl(PlayerData::create());
    noUrl->goGetImage();
    EXPECT_TRUE(reads().empty());

    engine::RefPtr<PlayerData> held(PlayerData::create());
    held->setPhotoString("http://photos/ann.jpg");
    held->goGetImage();
    // Any bytes at all make a photo that is kept. The answer also clears the request flag and the
    // count is only 1, so what stops the next goGetImage is the photo held, not the flag or the
    // limit.
    completeRead(0, {0xFF, 0xD8, 0xFF, 0xE0});
    ASSERT_NE(held->getPhotoMemoryFile(), nullptr);
    held->goGetImage();
    EXPECT_EQ(reads().size(), 1u) << "a held photo is not fetched again";
}

struct Answer {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // False only for the answer without bytes; an unknown format is still kept.
    bool keptPhoto;
    // Not compared when no photo is kept, because the test returns before it gets there.
    ImageFileType type;
};

void PrintTo(const Answer& answer, std::ostream* out)
{
    *out << answer.name;
}

class PlayerDataPhotoAnswer : public GameDataFixture, public testing::WithParamInterface<Answer> {};

// Sends one request, answers it with the bytes of the case, then checks the cleared flag, the
// single announcement and the photo. The announcement is expected for the empty answer too, so
// listeners hear of failures as well as successes.
TEST_P(PlayerDataPhotoAnswer, KeepsTheBytesTaggedByTheirSignatureAndAnnouncesIt)
{
    engine::RefPtr<PlayerData> record(PlayerData::create());
    record->setPhotoString("http://photos/ann");
    record->goGetImage();
    completeRead(0, GetParam().bytes);

    EXPECT_FALSE(record->getHaveGetPhotoImage());
    EXPECT_EQ(posts(), std::vector<std::string>{"GetPlayerImageDone"});
    MemoryFile* photo = record->getPhotoMemoryFile();
    ASSERT_EQ(photo != nullptr, GetParam().keptPhoto);
    // The empty case ends here, since there is no photo to read from.
    if (!photo) return;
    EXPECT_EQ(photo->getFileType(), GetParam().type);
    EXPECT_EQ(std::vector<std::uint8_t>(photo->getData(), photo->getData() + photo->getFileLength()),
              GetParam().bytes);
}

// The signature decides the type and the address has no file extension to help. The GIF bytes are
// kept as Undetermined, and so is a lone 0xFF, which begins like a JPEG but is too short to be
// recognised as one.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlayerDataPhotoAnswer,
    testing::Values(
        Answer{"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2}, true, ImageFileType::Png},
        Answer{"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0}, true, ImageFileType::Jpeg},
        Answer{"gif_kept_untagged", {'G', 'I', 'F', '8', '9', 'a'}, true, ImageFileType::Undetermined},
        Answer{"one_byte", {0xFF}, true, ImageFileType::Undetermined},
        Answer{"nothing", {}, false, ImageFileType::Undetermined}),
    [](const testing::TestParamInfo<Answer>& test) { return std::string(test.param.name); });

TEST_F(PlayerDataPhoto, ANewAnswerReplacesThePhotoHeld)
{
    engine::RefPtr<PlayerData> record(PlayerData::create());
    // A null answer with length 0 counts as failed. On a record without a photo it must simply be
    // accepted.
    record->notifyFileReadDone(nullptr, 0, nullptr);
    unsigned char jpeg[] = {0xFF, 0xD8, 1};
    record->notifyFileReadDone(jpeg, sizeof jpeg, nullptr);
    ASSERT_NE(record->getPhotoMemoryFile(), nullptr);
    record->notifyFileReadDone(nullptr, 0, nullptr);
    EXPECT_EQ(record->getPhotoMemoryFile(), nullptr) << "a failed answer drops the old photo";
}

TEST_F(PlayerDataPhoto, AnAnswerForARecordNobodyHoldsAnyMoreReachesNobody)
{
    // A plain pointer on purpose: a RefPtr would add a reference and keep the record alive through
    // the whole test.
    PlayerData* record = PlayerData::create();
    record->setPhotoString("http://photos/ann.jpg");
    record->goGetImage();
    // Releases the reference that create left to the pool, so the count of 1 checked next belongs
    // to the request. After completeRead the record is gone and the pointer must not be used.
    engine::AutoreleasePool::current().drain();
    ASSERT_EQ(record->refCount(), 1u) << "only the pending request holds it";
    completeRead(0, {0xFF, 0xD8});
    EXPECT_TRUE(posts().empty()) << "the record was freed by the completion without hearing of it";
}

} // namespace
