// The shop, mood and gesture item record: initial values and copied texts.
#include "data/ShopItemParam.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the test below: the setter and getter of the same text, as member pointers, so one
// test body serves every row. A row has to pair a setter with its own getter, or the text read
// back is not the one written.
struct TextProperty {
    const char* name;
    void (ShopItemParam::*set)(const char*);
    const char* (ShopItemParam::*get)() const;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextProperty; a failure then names the property instead of dumping the bytes of its pointers.
void PrintTo(const TextProperty& property, std::ostream* out)
{
    *out << property.name;
}

class ShopItemParamText : public testing::TestWithParam<TextProperty> {};

TEST_P(ShopItemParamText, StartsEmptyAndKeepsACopy)
{
    engine::RefPtr<ShopItemParam> item(ShopItemParam::create());
    const TextProperty& property = GetParam();
    EXPECT_STREQ((item.get()->*property.get)(), "");
    std::string source = std::string("value of ") + property.name;
    (item.get()->*property.set)(source.c_str());
    // At 11 characters this is shorter than even "value of Name" (13), so it fits the buffer whose
    // address the setter was given. An item that had kept the pointer would now read
    // "overwritten".
    source.assign("overwritten");
    EXPECT_EQ(std::string((item.get()->*property.get)()), std::string("value of ") + property.name);
    (item.get()->*property.set)(nullptr);
    // Null has to clear the text, and the getter has to return an empty string: EXPECT_STREQ tells
    // a null pointer from "".
    EXPECT_STREQ((item.get()->*property.get)(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShopItemParamText,
    testing::Values(
        TextProperty{"Name", &ShopItemParam::setName, &ShopItemParam::getName},
        TextProperty{"MallId", &ShopItemParam::setMallId, &ShopItemParam::getMallId},
        TextProperty{"ItemId", &ShopItemParam::setItemId, &ShopItemParam::getItemId},
        TextProperty{"BackpackId", &ShopItemParam::setBackpackId, &ShopItemParam::getBackpackId},
        TextProperty{"PromoteTag", &ShopItemParam::setPromoteTag, &ShopItemParam::getPromoteTag},
        TextProperty{"Description", &ShopItemParam::setDescription, &ShopItemParam::getDescription},
        TextProperty{"MallType", &ShopItemParam::setMallType, &ShopItemParam::getMallType},
        TextProperty{"ItemType", &ShopItemParam::setItemType, &ShopItemParam::getItemType},
        TextProperty{"ExpireString", &ShopItemParam::setExpireString, &ShopItemParam::getExpireString}),
    [](const testing::TestParamInfo<TextProperty>& test) { return std::string(test.param.name); });

TEST(ShopItemParamTest, NumbersStartAtZero)
{
    engine::RefPtr<ShopItemParam> item(ShopItemParam::create());
    EXPECT_EQ(item->getType(), 0);
    EXPECT_EQ(item->getExtend_Livetime(), 0);
    EXPECT_EQ(item->getExtend_Livetime_Cost(), 0);
    EXPECT_EQ(item->getExpire(), 0);
    EXPECT_EQ(item->getCMoney(), 0);
    EXPECT_EQ(item->getCount(), 0);
    EXPECT_EQ(item->getLivetime(), 0);
}

// 9 000 000 000 does not fit in 32 bits: cut to them it would read back as 410 065 408. The
// negative figure checks that the sign survives too.
TEST(ShopItemParamTest, MoneyFiguresKeepTheir64Bits)
{
    engine::RefPtr<ShopItemParam> item(ShopItemParam::create());
    item->setCMoney(9'000'000'000);
    item->setExtend_Livetime_Cost(-9'000'000'000);
    EXPECT_EQ(item->getCMoney(), 9'000'000'000);
    EXPECT_EQ(item->getExtend_Livetime_Cost(), -9'000'000'000);
}

} // namespace
