// The host played inside the process: handlers registered by the desktop host and tests.
#pragma once

#include "host/HostMethods.h"

#include <functional>
#include <map>
#include <tuple>

namespace host {

/// A host made of registered handlers. A method without a handler is missing,
/// so the caller sees its default; every call, answered or not, is recorded.
class InProcessHost : public HostBackend {
public:
    using Handler = std::function<HostResult(const std::vector<HostArg>& args)>;

    struct Call {
        HostMethod method;
        std::vector<HostArg> args;
        bool answered = false;
    };

    void registerMethod(const HostMethod& method, Handler handler);
    void unregisterMethod(const HostMethod& method);
    bool hasMethod(const HostMethod& method) const;

    std::optional<HostResult> call(const HostMethod& method, const std::vector<HostArg>& args) override;

    const std::vector<Call>& calls() const { return calls_; }
    /// The recorded calls of one method name, in order.
    std::vector<Call> callsOf(const std::string& name) const;
    void clearCalls() { calls_.clear(); }
    /// Whether calls are recorded (the default). A long session that only prints its calls turns
    /// it off, or the record grows with every round.
    void setRecordsCalls(bool records) { recordsCalls_ = records; }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    static Key keyOf(const HostMethod& method) { return {method.classPath, method.name, method.signature}; }

    std::map<Key, Handler> handlers_;
    std::vector<Call> calls_;
    bool recordsCalls_ = true;
};

} // namespace host
