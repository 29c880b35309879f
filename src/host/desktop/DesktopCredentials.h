// The desktop host's remembered account and password, kept in memory as a device keeps them in protected
// storage.
#pragma once

#include <memory>
#include <string>

namespace host {
class InProcessHost;
}

namespace desktop {

/// What the host remembers between logins: the start value comes from the
/// command line, and each successful account login replaces it. Nothing is
/// written anywhere.
struct RememberedCredentials {
    std::string account;
    std::string password;
};

/// Answers the library's questions for the remembered account and password
/// and its request to remember new ones, from and into `credentials`.
void registerRememberedCredentials(host::InProcessHost& host,
                                   std::shared_ptr<RememberedCredentials> credentials);

} // namespace desktop
