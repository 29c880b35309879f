/*
 * The three handlers capture the same shared credentials object, so an update is what the next
 * read returns, and the object lives as long as any handler does.
 */
#include "host/desktop/DesktopCredentials.h"

#include "bridge/HostClasses.h"
#include "host/InProcessHost.h"

#include <utility>
#include <variant>

namespace desktop {

namespace {

// Gives an empty string when the argument is missing, has another type or holds no text, so
// handlers need no checks of their own.
std::string credentialText(const std::vector<host::HostArg>& args, std::size_t index)
{
    if (index >= args.size()) return {};
    const auto* text = std::get_if<host::HostText>(&args[index]);
    return text && *text ? **text : std::string();
}

} // namespace

void registerRememberedCredentials(host::InProcessHost& host,
                                   std::shared_ptr<RememberedCredentials> credentials)
{
    host.registerMethod(host_method::kRememberedAccount, [credentials](const auto&) {
        return host::HostResult{host::HostText{credentials->account}};
    });
    host.registerMethod(host_method::kRememberedPassword, [credentials](const auto&) {
        return host::HostResult{host::HostText{credentials->password}};
    });
    host.registerMethod(host_method::kUpdateRememberedAccountPassword,
                        [credentials](const std::vector<host::HostArg>& args) {
                            // Both fields are replaced together: a call with only an account
                            // leaves the password empty, not the former one.
                            credentials->account = credentialText(args, 0);
                            credentials->password = credentialText(args, 1);
                            return host::HostResult{};
                        });
}

} // namespace desktop
