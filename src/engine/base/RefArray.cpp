#include "engine/base/RefArray.h"

#include <algorithm>
#include <iterator>

namespace engine {

RefArray::RefArray(std::size_t capacity)
{
    objects_.reserve(capacity);
}

RefArray::~RefArray()
{
    // A release may run a destructor that adds to this array; nothing may leak.
    while (!objects_.empty()) {
        removeAllObjects();
    }
}

RefArray* RefArray::create(std::size_t capacity)
{
    return makeAutoreleased<RefArray>(capacity);
}

void RefArray::addObject(RefCounted* object)
{
    if (!object) return;
    objects_.push_back(object);
    object->retain();
}

void RefArray::insertObject(RefCounted* object, std::size_t index)
{
    if (!object) return;
    const std::size_t at = std::min(index, objects_.size());
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(at), object);
    object->retain();
}

bool RefArray::removeObject(RefCounted* object)
{
    return removeObjectAtIndex(indexOfObject(object));
}

bool RefArray::removeObjectAtIndex(std::size_t index)
{
    if (index >= objects_.size()) return false;
    RefCounted* leaving = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    leaving->release();
    return true;
}

void RefArray::removeAllObjects()
{
    // Detach first: a destructor run by one of these releases may add to or
    // read this array, and must see it already empty.
    std::vector<RefCounted*> leaving;
    leaving.swap(objects_);
    for (RefCounted* object : leaving) {
        object->release();
    }
}

RefCounted* RefArray::objectAtIndex(std::size_t index) const
{
    return index < objects_.size() ? objects_[index] : nullptr;
}

RefCounted* RefArray::lastObject() const
{
    return objects_.empty() ? nullptr : objects_.back();
}

std::size_t RefArray::indexOfObject(const RefCounted* object) const
{
    if (!object) return kNotFound;
    const auto found = std::find(objects_.begin(), objects_.end(), object);
    return found == objects_.end() ? kNotFound
                                   : static_cast<std::size_t>(std::distance(objects_.begin(), found));
}

} // namespace engine
