// Owning handle for reference-counted objects inside our own types.
#pragma once

#include <utility>

namespace engine {

/// Retains what it points at and releases it when reset or destroyed.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) // NOLINT: implicit from a raw pointer on purpose
    {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr()
    {
        if (object_) object_->release();
    }
    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    /// Takes over the creator's reference of a `new` object without retaining it again.
    static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.object_ = object;
        return handle;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    T* object_ = nullptr;
};

} // namespace engine
