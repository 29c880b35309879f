// Plain values wrapped as reference-counted objects, so they can travel as notification objects.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>
#include <utility>

namespace engine {

/// A text. Receivers test for it with `dynamic_cast<BoxedString*>`.
class BoxedString : public RefCounted {
public:
    explicit BoxedString(std::string text) : text_(std::move(text)) {}
    /// A new autoreleased box holding `text`.
    static BoxedString* create(std::string text);

    const std::string& getValue() const { return text_; }
    const std::string& getText() const { return text_; }
    /// Valid as long as the box lives; the box's text never changes.
    const char* getCString() const { return text_.c_str(); }

private:
    const std::string text_;
};

class BoxedBool : public RefCounted {
public:
    explicit BoxedBool(bool value) : value_(value) {}
    static BoxedBool* create(bool value);
    bool getValue() const { return value_; }

private:
    const bool value_;
};

class BoxedInt : public RefCounted {
public:
    explicit BoxedInt(int value) : value_(value) {}
    static BoxedInt* create(int value);
    int getValue() const { return value_; }

private:
    const int value_;
};

class BoxedDouble : public RefCounted {
public:
    explicit BoxedDouble(double value) : value_(value) {}
    static BoxedDouble* create(double value);
    double getValue() const { return value_; }

private:
    const double value_;
};

} // namespace engine
