/*
 * Turns a host call into one printable line with passwords replaced. The arguments are copied into
 * maskCredentials, which chooses by method what to hide, and each masked argument is then written
 * according to its type. Only the copy changes, so the caller's arguments keep their real values.
 */
#include "host/desktop/HostCallTrace.h"

#include "bridge/HostClasses.h"
#include "engine/json/JsonParse.h"

#include <json/value.h>

#include <string>
#include <utility>

namespace desktop {
namespace {

/// The position of the password among a registration array's elements.
constexpr Json::ArrayIndex kRegistrationPasswordIndex = 1;

// Does nothing to an argument that is not a text or is null. An empty text is masked like any
// other.
void maskText(host::HostArg& arg)
{
    auto* text = std::get_if<host::HostText>(&arg);
    if (text && *text) *text = kMaskedCredential;
}

void maskRegistration(host::HostArg& arg)
{
    auto* text = std::get_if<host::HostText>(&arg);
    if (!text || !*text) return;
    Json::Value registration;
    // The order matters: the array test guards the index test, which guards the element access.
    // For example, ["a","b","c"] becomes ["a","<hidden>","c"], while ["a"] or malformed JSON is
    // replaced as a whole.
    if (!engine::parseJson(**text, registration, engine::JsonMode::Document) || !registration.isArray() ||
        !registration.isValidIndex(kRegistrationPasswordIndex) ||
        !registration[kRegistrationPasswordIndex].isString()) {
        *text = kMaskedCredential;
        return;
    }
    registration[kRegistrationPasswordIndex] = kMaskedCredential;
    *text = engine::writeJsonCompact(registration);
}

std::string describe(const host::HostArg& arg)
{
    // One overload for each kind of argument, chosen by std::visit. The bool overload prints words
    // instead of 1 and 0, and std::to_string writes a double with six decimals, so 0.5 prints as
    // 0.500000.
    struct Describe {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(const host::HostText& v) const { return v ? "\"" + *v + "\"" : "null"; }
        std::string operator()(const std::vector<host::HostText>& v) const
        {
            std::string out = "[";
            // Until the first element is added `out` holds just the bracket, so its size tells
            // whether a separator is due. Null elements print as null through the text overload.
            for (const auto& text : v)
                out += (out.size() > 1 ? ", " : "") + (*this)(text);
            return out + "]";
        }
        std::string operator()(const std::vector<float>& v) const
        {
            std::string out = "[";
            for (float f : v)
                out += (out.size() > 1 ? ", " : "") + std::to_string(f);
            return out + "]";
        }
        std::string operator()(std::nullptr_t) const { return "null"; }
    };
    return std::visit(Describe{}, arg);
}

} // namespace

std::vector<host::HostArg> maskCredentials(const host::HostMethod& method, std::vector<host::HostArg> args)
{
    // (account, password) for both; the registration text alone.
    if (method == host_method::kLoginByAccountAndPassword ||
        method == host_method::kUpdateRememberedAccountPassword) {
        // The size test lets a call with too few arguments pass through unchanged instead of
        // reading past the end.
        if (args.size() > 1) maskText(args[1]);
    } else if (method == host_method::kRegisterByString) {
        if (!args.empty()) maskRegistration(args[0]);
    }
    return args;
}

std::string describeHostCall(const host::HostMethod& method, const std::vector<host::HostArg>& args)
{
    std::string line = "-> " + method.name;
    // Masking happens here, inside the formatting, so callers can pass raw arguments.
    for (const auto& arg : maskCredentials(method, args))
        line += " " + describe(arg);
    return line;
}

} // namespace desktop
