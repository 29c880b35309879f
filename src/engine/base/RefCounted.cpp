/*
 * Reaching 0 deletes the object, so it must come from `new`; `autorelease` leaves the count
 * unchanged and only postpones one release.
 */
#include "engine/base/RefCounted.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::retain()
{
    assert(refCount_ > 0);
    ++refCount_;
}

void RefCounted::release()
{
    assert(refCount_ > 0);
    if (--refCount_ == 0) {
        delete this;
    }
}

RefCounted* RefCounted::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace engine
