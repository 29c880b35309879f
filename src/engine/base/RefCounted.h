// Intrusive reference counting shared by every engine object and game record.
#pragma once

#include <cstdint>

namespace engine {

/// Base of every engine object. A new object starts with a count of 1, owned
/// by its creator; `autorelease` hands that reference to the current thread's
/// pool, which releases it when the pool drains (once per frame on the main
/// thread). The count is readable because callers decide on it (a pending
/// transfer completes only while someone besides itself holds its owner).
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    void retain();
    /// Drops one reference; the object is destroyed when the count reaches 0.
    void release();
    /// Hands one reference to the current thread's autorelease pool.
    RefCounted* autorelease();

    std::uint32_t refCount() const { return refCount_; }

private:
    std::uint32_t refCount_ = 1;
};

/// `new T(args...)` handed to the autorelease pool: the engine's `create()` idiom.
template <class T, class... Args> T* makeAutoreleased(Args&&... args)
{
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

/// A new `T` handed to the autorelease pool when `init` accepts it, otherwise destroyed.
template <class T, class Init> T* initAutoreleased(Init&& init)
{
    T* object = new T();
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
