// The XML property-list reader, on tinyxml2.
#include "engine/render/PropertyList.h"

#include "engine/platform/FileUtils.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Turns an XML property list into a JSON tree by walking tinyxml2's elements recursively.
// parsePropertyList checks the <plist> wrapper and hands its single value to readValue, which
// builds scalars and arrays itself and leaves dictionaries to readDict, which calls back for each
// member. The depth is passed down with the calls; the first failure writes its reason into the
// one shared Failure and unwinds with false. loadPropertyListDictionary puts the file reading in
// front and demands a dictionary at the top.
struct Failure {
    std::string reason;
};

std::string_view trimmed(const char* text)
{
    // Null counts as empty text. The result is a view into the caller's text, so it is valid only
    // as long as the XML document.
    std::string_view view = text ? text : "";
    const auto first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = view.find_last_not_of(" \t\r\n");
    return view.substr(first, last - first + 1);
}

std::string elementText(const tinyxml2::XMLElement& element)
{
    // GetText gives null for an element without text, such as <string/>, which is read as an empty
    // string.
    const char* text = element.GetText();
    return text ? text : "";
}

bool parseInteger(std::string_view text, std::int64_t& value)
{
    // std::from_chars does not accept a leading plus sign, so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12px" fails, and a number beyond 64 bits fails through
    // the error code.
    return code == std::errc() && stop == end && !text.empty();
}

bool parseReal(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    // std::from_chars also reads "inf" and "nan", which the last test turns away.
    return code == std::errc() && stop == end && !text.empty() && std::isfinite(value);
}

bool named(const tinyxml2::XMLElement& element, const char* name)
{
    return std::strcmp(element.Name(), name) == 0;
}

// Declared ahead because readDict and readValue call each other.
bool readValue(const tinyxml2::XMLElement& element, int depth, Json::Value& out, Failure& failure);

bool readDict(const tinyxml2::XMLElement& element, int depth, Json::Value& out, Failure& failure)
{
    out = Json::Value(Json::objectValue);
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (!named(*child, "key")) {
            failure.reason = std::string("<") + child->Name() + "> where a <key> was expected";
            return false;
        }
        const std::string key = elementText(*child);
        const tinyxml2::XMLElement* value = child->NextSiblingElement();
        if (!value) {
            failure.reason = "key '" + printableName(key) + "' has no value";
            return false;
        }
        Json::Value member;
        if (!readValue(*value, depth + 1, member, failure)) return false;
        // A key that occurs twice keeps its last value.
        out[key] = std::move(member);
        // The value has been consumed, so the loop moves on from it and lands on the next key:
        // each round takes two elements.
        child = value;
    }
    return true;
}

// On failure `out` may hold a half-built tree; parsePropertyList discards it.
bool readValue(const tinyxml2::XMLElement& element, int depth, Json::Value& out, Failure& failure)
{
    // The outermost value has depth 1, so level 64 is still read and level 65 fails. This bounds
    // the recursion.
    if (depth > kPropertyListDepthLimit) {
        failure.reason = "nested too deeply";
        return false;
    }
    if (named(element, "dict")) return readDict(element, depth, out, failure);
    if (named(element, "array")) {
        out = Json::Value(Json::arrayValue);
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            Json::Value item;
            if (!readValue(*child, depth + 1, item, failure)) return false;
            out.append(std::move(item));
        }
        return true;
    }
    if (named(element, "string") || named(element, "date") || named(element, "data")) {
        // Text is kept with its surrounding blanks, while numbers are trimmed before parsing.
        out = Json::Value(elementText(element));
        return true;
    }
    if (named(element, "integer")) {
        std::int64_t value = 0;
        if (!parseInteger(trimmed(element.GetText()), value)) {
            failure.reason = "bad integer '" + printableName(elementText(element)) + "'";
            return false;
        }
        // The cast names jsoncpp's own 64-bit type, so the constructor choice does not depend on
        // what std::int64_t stands for.
        out = Json::Value(static_cast<Json::Int64>(value));
        return true;
    }
    if (named(element, "real")) {
        double value = 0;
        if (!parseReal(trimmed(element.GetText()), value)) {
            failure.reason = "bad real '" + printableName(elementText(element)) + "'";
            return false;
        }
        out = Json::Value(value);
        return true;
    }
    if (named(element, "true") || named(element, "false")) {
        out = Json::Value(named(element, "true"));
        return true;
    }
    failure.reason = std::string("unknown element <") + element.Name() + ">";
    return false;
}

} // namespace

bool parsePropertyList(std::string_view xml, Json::Value& out, std::string* error)
{
    out = Json::Value();
    Failure failure;
    tinyxml2::XMLDocument document;
    // An empty view may carry a null pointer, which the parser must not see.
    const char* text = xml.empty() ? "" : xml.data();
    // The length is passed along because a view need not end in a zero byte. Empty input fails
    // here as not being XML. Each later branch runs only when the earlier checks passed and uses
    // the element they found.
    if (document.Parse(text, xml.size()) != tinyxml2::XML_SUCCESS) {
        failure.reason = std::string("not XML: ") + document.ErrorName();
    } else if (const tinyxml2::XMLElement* root = document.RootElement(); !root || !named(*root, "plist")) {
        failure.reason = "the root element is not <plist>";
    } else if (const tinyxml2::XMLElement* value = root->FirstChildElement(); !value) {
        failure.reason = "<plist> holds no value";
    } else if (value->NextSiblingElement()) {
        failure.reason = "<plist> holds more than one value";
    } else if (readValue(*value, 1, out, failure)) {
        if (error) error->clear();
        return true;
    }
    // Drops whatever readValue had built before it failed, so the caller sees null and never part
    // of a tree.
    out = Json::Value();
    if (error) *error = failure.reason;
    return false;
}

bool loadPropertyListDictionary(const std::string& path, Json::Value& out, std::string& reason)
{
    // Cleared first because an empty reason together with false tells the caller that the file
    // itself could not be read.
    reason.clear();
    out = Json::Value();
    const auto bytes = FileUtils::getInstance()->getFileData(path);
    if (!bytes) return false;
    // The view borrows the bytes, which stay alive in this function until parsing has finished.
    const std::string_view xml(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!parsePropertyList(xml, out, &reason)) return false;
    if (!out.isObject()) {
        reason = "the property list is not a dictionary";
        out = Json::Value();
        return false;
    }
    return true;
}

} // namespace engine
