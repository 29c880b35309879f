/*
 * Keeps handlers in a map keyed by class path, name and signature, and plays the host by looking
 * each call up there. A call is looked up, recorded if recording is on, and only then run.
 */
#include "host/InProcessHost.h"

namespace host {

void InProcessHost::registerMethod(const HostMethod& method, Handler handler)
{
    // Registering the same key again replaces the earlier handler.
    handlers_[keyOf(method)] = std::move(handler);
}

void InProcessHost::unregisterMethod(const HostMethod& method)
{
    handlers_.erase(keyOf(method));
}

bool InProcessHost::hasMethod(const HostMethod& method) const
{
    return handlers_.contains(keyOf(method));
}

std::optional<HostResult> InProcessHost::call(const HostMethod& method, const std::vector<HostArg>& args)
{
    auto it = handlers_.find(keyOf(method));
    // Recorded before the handler runs, so calls made from inside a handler come after the outer
    // one in the list.
    if (recordsCalls_) calls_.push_back(Call{method, args, it != handlers_.end()});
    if (it == handlers_.end()) return std::nullopt;
    // Copy: a handler may register or unregister methods while it runs.
    Handler handler = it->second;
    return handler(args);
}

std::vector<InProcessHost::Call> InProcessHost::callsOf(const std::string& name) const
{
    std::vector<Call> matching;
    for (const Call& call : calls_) {
        // Compares the name alone, so same-named methods of other classes or signatures are
        // included.
        if (call.method.name == name) matching.push_back(call);
    }
    return matching;
}

} // namespace host
