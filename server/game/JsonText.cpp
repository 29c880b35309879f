/*
 * Converts between jsoncpp values and text, giving an empty optional for input that does not parse
 * or fit.
 */
#include "server/game/JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace server {

std::string compactJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // Empty indentation makes jsoncpp leave out line breaks and blanks.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

std::optional<Json::Value> parseJson(std::string_view text)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return std::nullopt;
    return value;
}

std::optional<std::string> stringAt(const Json::Value& array, Json::ArrayIndex index)
{
    // The array test comes first, because jsoncpp's index operator rejects values such as objects
    // and strings.
    if (!array.isArray() || index >= array.size() || !array[index].isString()) return std::nullopt;
    return array[index].asString();
}

} // namespace server
