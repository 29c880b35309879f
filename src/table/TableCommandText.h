// Reading a queued table message's text: blank-separated fields or a JSON array.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

/// The fields of a blank-separated command text. Missing fields read as
/// the empty text, so as 0: such a text never fails to parse.
class TableCommandFields {
public:
    explicit TableCommandFields(const std::string& text);

    std::size_t count() const { return fields_.size(); }
    /// The field's leading decimal integer (0 when none), held in the 32-bit range.
    int int32(std::size_t index) const;
    /// The same in the 64-bit range.
    std::int64_t int64(std::size_t index) const;
    /// The field as sent; the empty text when missing.
    std::string text(std::size_t index) const;

private:
    std::vector<std::string> fields_;
};

/// A command text that must be a JSON array; elements are read with the
/// lenient readers, so a missing element reads as 0 or the empty text.
class TableCommandArray {
public:
    explicit TableCommandArray(const std::string& text);

    /// The text parsed and its root is an array.
    bool isArray() const { return isArray_; }
    int intAt(Json::ArrayIndex index) const;
    std::int64_t int64At(Json::ArrayIndex index) const;
    std::string textAt(Json::ArrayIndex index) const;
    /// The element's integer when it is an array itself: `inner` of `index`.
    int intAt(Json::ArrayIndex index, Json::ArrayIndex inner) const;
    /// The length of an element that is an array; 0 otherwise.
    Json::ArrayIndex lengthAt(Json::ArrayIndex index) const;

private:
    const Json::Value& at(Json::ArrayIndex index) const;

    Json::Value root_;
    bool isArray_ = false;
};

/// A text's leading decimal integer (0 when none), held in the 32-bit range.
int tableCommandInt(const std::string& text);
