/*
 * Asks a web service for a remembered account with one GET at a time. requestUrl() forms the
 * query, start() sends it, and parseAnswer() decides whether the body reaches the caller. request_
 * holds the running request's id, and 0 means none.
 */
#include "login/LoginAccountLookup.h"

#include "engine/json/JsonParse.h"

#include <utility>

std::string LoginAccountLookup::requestUrl(const std::string& serviceUrl, const std::string& machineId,
                                           const std::string& bundleId, const std::string& gameVersion,
                                           int random)
{
    return serviceUrl + "?machineid=" + machineId + "&bundleID=" + bundleId + "&client_ver=" + gameVersion +
           "&rand=" + std::to_string(random);
}

std::optional<LoginRememberedAccount> LoginAccountLookup::parseAnswer(const std::string& body)
{
    Json::Value root;
    // [["amy", "Amy"]] gives account "amy" and caption "Amy"; [] and ["amy"] give none, and
    // entries after the first two are ignored.
    if (!engine::parseJson(body, root) || !root.isArray() || root.empty()) return std::nullopt;
    const Json::Value& names = root[Json::ArrayIndex{0}];
    if (!names.isArray() || names.size() < 2) return std::nullopt;
    const Json::Value& account = names[Json::ArrayIndex{0}];
    const Json::Value& caption = names[Json::ArrayIndex{1}];
    if (!account.isString() || !caption.isString()) return std::nullopt;
    return LoginRememberedAccount{account.asString(), caption.asString()};
}

void LoginAccountLookup::start(const std::string& url, Found found, std::function<void()> finished)
{
    cancel();
    request_ = engine::getHttpClient().get(
        url,
        [this, found = std::move(found), finished = std::move(finished)](const engine::HttpResponse& answer) {
            // Cleared before the callbacks, so isWaiting() is already false when they run.
            request_ = 0;
            if (answer.succeeded) {
                if (auto account = parseAnswer(answer.body); account && found) found(*account);
            }
            // Runs for failed and unusable answers too, but not after cancel() has dropped the
            // request.
            if (finished) finished();
        });
}

void LoginAccountLookup::cancel()
{
    if (request_ == 0) return;
    // The id is zeroed as it is handed over, so a repeated cancel() does nothing.
    engine::getHttpClient().cancel(std::exchange(request_, 0));
}
