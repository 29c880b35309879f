#include "host/desktop/DesktopHost.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/InProcessDefaults.h"
#include "host/InProcessHost.h"
#include "host/desktop/HttpFolder.h"

#include <memory>
#include <string>

namespace desktop {
namespace {

std::string describe(const host::HostArg& arg)
{
    struct Describe {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(const host::HostText& v) const { return v ? "\"" + *v + "\"" : "null"; }
        std::string operator()(const std::vector<host::HostText>& v) const
        {
            std::string out = "[";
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
        std::string line = "-> " + method.name;
        for (const auto& arg : args)
            line += " " + describe(arg);
        if (!inner_->hasMethod(method)) line += "   (not on this host)";
        std::fprintf(trace_, "%s\n", line.c_str());
        return inner_->call(method, args);
    }

private:
    std::shared_ptr<host::InProcessHost> inner_;
    std::FILE* trace_;
};

} // namespace

std::shared_ptr<HttpFolder> installDesktopHost(std::FILE* trace, const std::string& httpFolder,
                                               const RememberedCredentials& remembered)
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
    registerRememberedCredentials(*inProcess, std::make_shared<RememberedCredentials>(remembered));
    host::HostMethods::setBackend(std::make_shared<TracingHost>(inProcess, trace));
    return http;
}

} // namespace desktop
