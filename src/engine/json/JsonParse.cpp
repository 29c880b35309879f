#include "engine/json/JsonParse.h"

#include <exception>
#include <memory>

namespace engine {
namespace {

Json::CharReaderBuilder readerBuilder(JsonMode mode)
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kJsonNestingLimit;
    if (mode == JsonMode::Strict || mode == JsonMode::Document) {
        builder["allowComments"] = false;
        builder["strictRoot"] = true;
    }
    if (mode == JsonMode::Document) {
        builder["failIfExtra"] = true;
        builder["rejectDupKeys"] = true;
    }
    return builder;
}

} // namespace

bool parseJson(std::string_view text, Json::Value& out, JsonMode mode, std::string* errors)
{
    std::string message;
    bool parsed = false;
    // The parser throws past the nesting limit (and may throw on other input);
    // this is the one place that turns every throw into a failed parse.
    try {
        const std::unique_ptr<Json::CharReader> reader(readerBuilder(mode).newCharReader());
        // An empty view may carry a null pointer, which the parser must not see.
        const char* begin = text.empty() ? "" : text.data();
        parsed = reader->parse(begin, begin + text.size(), &out, &message);
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "unknown parser failure";
    }
    if (!parsed) out = Json::Value();
    if (errors) *errors = parsed ? std::string() : message;
    return parsed;
}

std::string writeJsonCompact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace engine
