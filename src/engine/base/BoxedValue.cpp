/*
 * Each factory leaves the new box's only reference with the current pool, so a caller keeping it
 * beyond the drain must retain it.
 */
#include "engine/base/BoxedValue.h"

#include <utility>

namespace engine {

BoxedString* BoxedString::create(std::string text)
{
    return makeAutoreleased<BoxedString>(std::move(text));
}

BoxedBool* BoxedBool::create(bool value)
{
    return makeAutoreleased<BoxedBool>(value);
}

BoxedInt* BoxedInt::create(int value)
{
    return makeAutoreleased<BoxedInt>(value);
}

BoxedDouble* BoxedDouble::create(double value)
{
    return makeAutoreleased<BoxedDouble>(value);
}

} // namespace engine
