// The dialog request record: kind and text, copied in.
#include "data/LobbyDialogParam.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the table: type and text go into create, and expected is what getDialogString must
// then return. The two texts are separate because a null text reads back as an empty string.
struct Made {
    const char* name;
    LobbyDialogType type;
    const char* text;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Made& made, std::ostream* out)
{
    *out << made.name;
}

class LobbyDialogParamCreate : public testing::TestWithParam<Made> {};

TEST_P(LobbyDialogParamCreate, KeepsTheKindAndTheText)
{
    engine::RefPtr<LobbyDialogParam> param(LobbyDialogParam::create(GetParam().type, GetParam().text));
    ASSERT_TRUE(param);
    EXPECT_EQ(param->getDialogType(), GetParam().type);
    // Compares characters, not pointers, and a null result would not count as equal to "".
    EXPECT_STREQ(param->getDialogString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Records, LobbyDialogParamCreate,
                         testing::Values(Made{"null_text", 24, nullptr, ""}, Made{"empty_text", 22, "", ""},
                                         Made{"chinese_text", 7, "1萬", "1萬"},
                                         Made{"long_text", 21, "table minimum 5000 | max 100000",
                                              "table minimum 5000 | max 100000"}),
                         [](const testing::TestParamInfo<Made>& test) {
                             // Names become part of the test name, so they must be unique within
                             // the suite.
                             return std::string(test.param.name);
                         });

TEST(LobbyDialogParamTest, CopiesTheTextItIsGiven)
{
    std::string source = "first";
    engine::RefPtr<LobbyDialogParam> param(LobbyDialogParam::create(13, source.c_str()));
    // Reuses the string the record was made from: a record that had kept the pointer would no
    // longer read "first".
    source.assign("overwritten");
    EXPECT_STREQ(param->getDialogString(), "first");

    param->setDialogString(source.c_str());
    source.clear();
    EXPECT_STREQ(param->getDialogString(), "overwritten");
    param->setDialogString(nullptr);
    EXPECT_STREQ(param->getDialogString(), "");
    param->setDialogType(8);
    EXPECT_EQ(param->getDialogType(), 8);
}

TEST(LobbyDialogParamTest, IsHandedToTheAutoreleasePool)
{
    LobbyDialogParam* param = LobbyDialogParam::create(25, "bye");
    // The one reference belongs to the pool. Taking kept makes it two, and draining brings it back
    // to one, so param stays valid for the last check.
    EXPECT_EQ(param->refCount(), 1);
    engine::RefPtr<LobbyDialogParam> kept(param);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(param->refCount(), 1) << "the pool let go of its reference";
}

} // namespace
