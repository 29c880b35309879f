/*
 * Builds the desktop's host and puts it behind a tracing wrapper: a library call goes through
 * HostMethods to TracingHost, which prints it, and on to the InProcessHost that holds the
 * handlers. Handlers are registered first and the backend is set last, so calls made through it
 * find them in place.
 */
#include "host/desktop/DesktopHost.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/InProcessDefaults.h"
#include "host/InProcessHost.h"
#include "host/desktop/HostCallTrace.h"
#include "host/desktop/HttpFolder.h"

#include <memory>
#include <string>

namespace desktop {
namespace {

/// Prints every call before handing it to the in-process host.
class TracingHost : public host::HostBackend {
public:
    TracingHost(std::shared_ptr<host::InProcessHost> inner, std::FILE* trace)
        : inner_(std::move(inner)), trace_(trace)
    {
    }

    std::optional<host::HostResult> call(const host::HostMethod& method,
                                         const std::vector<host::HostArg>& args) override
    {
        std::string line = describeHostCall(method, args);
        // An unanswered method is only marked in the trace; the call still goes to the inner host.
        if (!inner_->hasMethod(method)) line += "   (not on this host)";
        std::fprintf(trace_, "%s\n", line.c_str());
        return inner_->call(method, args);
    }

private:
    std::shared_ptr<host::InProcessHost> inner_;
    // Borrowed: the stream must stay open while calls can arrive here.
    std::FILE* trace_;
};

} // namespace

std::shared_ptr<HttpFolder> installDesktopHost(std::FILE* trace, const std::string& httpFolder,
                                               const RememberedCredentials& remembered,
                                               const std::function<void(host::InProcessHost&)>& registerMore)
{
    auto inProcess = std::make_shared<host::InProcessHost>();
    host::registerPlatformDefaults(*inProcess);
    inProcess->registerMethod(host_method::kDeviceVersion,
                              [](const auto&) { return host::HostResult{host::HostText{"desktop"}}; });
    inProcess->registerMethod(host_method::kPackageName, [](const auto&) {
        return host::HostResult{host::HostText{"com.morvanta.blackjack"}};
    });
    auto http = std::make_shared<HttpFolder>(httpFolder, trace);
    HttpFolder::registerOn(http, *inProcess);
    // The handlers get their own copy, so later updates do not reach the caller's `remembered`.
    registerRememberedCredentials(*inProcess, std::make_shared<RememberedCredentials>(remembered));
    // An empty std::function throws when called, and the default argument is empty.
    if (registerMore) registerMore(*inProcess);
    host::HostMethods::setBackend(std::make_shared<TracingHost>(inProcess, trace));
    return http;
}

} // namespace desktop
