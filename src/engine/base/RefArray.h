// An ordered array of reference-counted objects that holds a reference to each element.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstddef>
#include <vector>

namespace engine {

/// Elements are retained when they enter and released when they leave (by
/// removal or when the array is destroyed). Null is never stored, so a null
/// result always means "no such element". Every index is checked: an index out
/// of range reads nothing and changes nothing.
///
/// An element is released only after it has left the array, so a destructor
/// run by that release may use the array. Changing the array while iterating
/// over it invalidates the iterators, as with any vector.
class RefArray : public RefCounted {
public:
    /// `indexOfObject` result for an object that is not in the array.
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    using const_iterator = std::vector<RefCounted*>::const_iterator;

    RefArray() = default;
    /// Reserves room for `capacity` elements.
    explicit RefArray(std::size_t capacity);
    ~RefArray() override;

    /// A new autoreleased, empty array with room for `capacity` elements.
    static RefArray* create(std::size_t capacity = 0);

    /// Appends and retains `object`; null is ignored.
    void addObject(RefCounted* object);
    /// Inserts and retains `object` before the element at `index`; an index at
    /// or past the end appends. Null is ignored.
    void insertObject(RefCounted* object, std::size_t index);
    /// Removes and releases the first occurrence of `object`; false when it is
    /// not in the array.
    bool removeObject(RefCounted* object);
    /// Removes and releases the element at `index`; false when out of range.
    bool removeObjectAtIndex(std::size_t index);
    void removeAllObjects();

    /// The element at `index`, or null when out of range.
    RefCounted* objectAtIndex(std::size_t index) const;
    /// The element at `index` when it is a `T`, otherwise (or out of range) null.
    template <class T> T* objectAtIndexAs(std::size_t index) const
    {
        return dynamic_cast<T*>(objectAtIndex(index));
    }
    /// The last element, or null when the array is empty.
    RefCounted* lastObject() const;
    /// The index of the first occurrence of `object`, or kNotFound.
    std::size_t indexOfObject(const RefCounted* object) const;
    bool containsObject(const RefCounted* object) const { return indexOfObject(object) != kNotFound; }

    std::size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }

    const_iterator begin() const { return objects_.begin(); }
    const_iterator end() const { return objects_.end(); }

private:
    std::vector<RefCounted*> objects_;
};

} // namespace engine
