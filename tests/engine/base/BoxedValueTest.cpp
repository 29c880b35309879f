/*
 * Checks boxed values from creation to cast: create() returns an object with a count of one that
 * the current pool holds, the stored value comes back unchanged, and dynamic_cast tells the kinds
 * apart. Each test opens its pool first, because the raw pointers it works with are owned by that
 * pool alone.
 */
#include "engine/base/BoxedValue.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using namespace std::string_literals;

TEST(BoxedValue, CreateHandsTheOnlyReferenceToThePool)
{
    engine::AutoreleasePool pool;
    engine::RefCounted* boxes[] = {engine::BoxedString::create("x"), engine::BoxedBool::create(true),
                                   engine::BoxedInt::create(1), engine::BoxedDouble::create(1.5)};
    for (engine::RefCounted* box : boxes) {
        EXPECT_EQ(box->refCount(), 1u);
        EXPECT_TRUE(pool.contains(box));
    }
    // The drain destroys them; the sanitizer build reports a leak otherwise.
}

TEST(BoxedValue, HoldsValuesUnchanged)
{
    engine::AutoreleasePool pool;
    // The s suffix keeps the embedded NUL, so the text is three characters long. getText() and
    // getValue() must return all three, while a reader of the C string stops after "a".
    const std::string withNul = "a\0b"s;
    const engine::BoxedString* text = engine::BoxedString::create(withNul);
    EXPECT_EQ(text->getText(), withNul);
    EXPECT_EQ(text->getValue(), withNul);
    EXPECT_STREQ(text->getCString(), "a");
    EXPECT_EQ(engine::BoxedString::create("")->getText(), "");

    EXPECT_FALSE(engine::BoxedBool::create(false)->getValue());
    EXPECT_EQ(engine::BoxedInt::create(INT_MIN)->getValue(), INT_MIN);
    EXPECT_EQ(engine::BoxedInt::create(INT_MAX)->getValue(), INT_MAX);
    EXPECT_EQ(engine::BoxedDouble::create(-0.25)->getValue(), -0.25);
    // -0.0 == 0.0 is true, so an equality check would miss a lost sign.
    EXPECT_TRUE(std::signbit(engine::BoxedDouble::create(-0.0)->getValue()));
}

TEST(BoxedValue, ReceiversTellTheKindsApart)
{
    engine::AutoreleasePool pool;
    engine::RefCounted* object = engine::BoxedInt::create(7);
    EXPECT_EQ(dynamic_cast<engine::BoxedString*>(object), nullptr);
    EXPECT_EQ(dynamic_cast<engine::BoxedDouble*>(object), nullptr);
    // Stops the test here on null, since the next line dereferences the same cast.
    ASSERT_NE(dynamic_cast<engine::BoxedInt*>(object), nullptr);
    EXPECT_EQ(dynamic_cast<engine::BoxedInt*>(object)->getValue(), 7);
}

} // namespace
