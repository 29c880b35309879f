// The first start's question to the maker's service: which account did this device use before?
#pragma once

#include "engine/net/HttpClient.h"

#include <functional>
#include <optional>
#include <string>

/// An account the service remembers for the device: its name and the name it was shown by.
struct LoginRememberedAccount {
    std::string account;
    std::string caption;
    bool operator==(const LoginRememberedAccount&) const = default;
};

/// One GET through the engine's HTTP client. The answer is used only when its
/// body is a JSON array whose element 0 is an array holding at least two
/// texts; anything else (no answer, another shape) is ignored. Destroying the
/// lookup, or `cancel()`, drops a request still running, so its owner may go
/// away first.
class LoginAccountLookup {
public:
    using Found = std::function<void(const LoginRememberedAccount&)>;

    LoginAccountLookup() = default;
    ~LoginAccountLookup() { cancel(); }
    LoginAccountLookup(const LoginAccountLookup&) = delete;
    LoginAccountLookup& operator=(const LoginAccountLookup&) = delete;

    /// The service address with the device's query; `random` is from 0 to 9999.
    static std::string requestUrl(const std::string& serviceUrl, const std::string& machineId,
                                  const std::string& bundleId, const std::string& gameVersion, int random);
    /// The account an answer's body names, or none.
    static std::optional<LoginRememberedAccount> parseAnswer(const std::string& body);

    /// Asks for the device's account (cancelling a request still running);
    /// `found` runs with the account only for a usable answer. `finished`
    /// runs for every answer, after `found`.
    void start(const std::string& url, Found found, std::function<void()> finished);
    void cancel();
    bool isWaiting() const { return request_ != 0; }

private:
    engine::HttpRequestId request_ = 0;
};
