#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "host/UrlDecode.h"

#include <cstdint>

namespace testing_support {
namespace {

host::HostResult voidResult(const std::vector<host::HostArg>&)
{
    return {};
}

} // namespace

void registerUsualHost(host::InProcessHost& host)
{
    host::registerUrlDecoder(host);
    const host::HostMethod recorded[] = {
        {host_class::kDataProcess, "sendString", "(Ljava/lang/String;)V"},
        {host_class::kDataProcess, "disconnect_", "()V"},
        {host_class::kGetHost, "loginByAccountAndPassword_", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {host_class::kGetHost, "regisiterByString_", "(Ljava/lang/String;)V"},
        {host_class::kGetHost, "loginByFacebook_", "()V"},
        {host_class::kGetHost, "loginByYahoo_", "()V"},
        {host_class::kGetHost, "loginByTwitter_", "()V"},
        {host_class::kGetHost, "loginByTrial_", "()V"},
        {host_class::kGameInstance, "readFileFromHttpURL_", "(Ljava/lang/String;IIJJ)V"},
        {host_class::kGameInstance, "writeFileFromHttpURL_", "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"},
        {host_class::kGameInstance, "writeZipFileFromHttpURL_", "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"},
    };
    for (const host::HostMethod& method : recorded) host.registerMethod(method, voidResult);
}

std::vector<std::string> sentLines(const host::InProcessHost& host)
{
    std::vector<std::string> lines;
    for (const auto& call : host.callsOf("sendString")) {
        const auto* text = call.args.empty() ? nullptr : std::get_if<host::HostText>(&call.args[0]);
        lines.push_back(text && *text ? **text : std::string());
    }
    return lines;
}

} // namespace testing_support
