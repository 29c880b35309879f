/*
 * Sends host calls to one replaceable backend and fits the answer to the type the caller wants.
 * The typed calls fall back to a default when the answer is empty or of another type, while
 * tryCall passes it on untouched. Each call holds its own reference to the backend until it has
 * returned.
 */
#include "host/HostMethods.h"

#include "host/InProcessHost.h"

#include <utility>

namespace host {
namespace {

// Starts as an in-process host, so calls made before any setBackend have a target.
std::shared_ptr<HostBackend>& currentBackend()
{
    static std::shared_ptr<HostBackend> backend = std::make_shared<InProcessHost>();
    return backend;
}

} // namespace

std::shared_ptr<HostBackend> HostMethods::setBackend(std::shared_ptr<HostBackend> backend)
{
    // The stored pointer is never null, which lets backend and the calls dereference it unchecked.
    if (!backend) backend = std::make_shared<InProcessHost>();
    return std::exchange(currentBackend(), std::move(backend));
}

// The reference owns nothing: it can dangle once setBackend replaces the backend, unless someone
// keeps the pointer that returns.
HostBackend& HostMethods::backend()
{
    return *currentBackend();
}

void HostMethods::callVoid(const HostMethod& method, const std::vector<HostArg>& args)
{
    // Keep the backend alive for the call even if a handler replaces it.
    std::shared_ptr<HostBackend> keep = currentBackend();
    keep->call(method, args);
}

bool HostMethods::callBool(const HostMethod& method, bool defaultResult, const std::vector<HostArg>& args)
{
    std::shared_ptr<HostBackend> keep = currentBackend();
    const std::optional<HostResult> result = keep->call(method, args);
    if (result) {
        // Types are not converted: an int 1 is not true, and a void answer holds std::monostate,
        // so both give the default.
        if (const bool* value = std::get_if<bool>(&*result)) return *value;
    }
    return defaultResult;
}

std::int32_t HostMethods::callInt(const HostMethod& method, std::int32_t defaultResult,
                                  const std::vector<HostArg>& args)
{
    std::shared_ptr<HostBackend> keep = currentBackend();
    const std::optional<HostResult> result = keep->call(method, args);
    if (result) {
        if (const std::int32_t* value = std::get_if<std::int32_t>(&*result)) return *value;
    }
    return defaultResult;
}

HostText HostMethods::callText(const HostMethod& method, const std::vector<HostArg>& args)
{
    std::shared_ptr<HostBackend> keep = currentBackend();
    const std::optional<HostResult> result = keep->call(method, args);
    if (result) {
        // The text found may itself be null, so the caller cannot tell a null answer from a
        // missing method.
        if (const HostText* value = std::get_if<HostText>(&*result)) return *value;
    }
    return std::nullopt;
}

std::optional<HostResult> HostMethods::tryCall(const HostMethod& method, const std::vector<HostArg>& args)
{
    std::shared_ptr<HostBackend> keep = currentBackend();
    // A void method that ran gives a filled optional holding std::monostate, so GlueReport does
    // not take it for a failure.
    return keep->call(method, args);
}

std::string HostMethods::callString(const HostMethod& method, const std::string& defaultResult,
                                    const std::vector<HostArg>& args)
{
    HostText text = callText(method, args);
    // Tests presence, not length, so an empty text from the host is returned as it is.
    return text ? std::move(*text) : defaultResult;
}

} // namespace host
