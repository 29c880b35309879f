// The harness of the profile data's tests: the table data's harness with a login target, and readable
// forms of what the profile data sent, asked of the host, posted and stored.
#pragma once

#include "data/GameDataTestSupport.h"

#include "bridge/HostClasses.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopData.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MvAdBigLoadingParam.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace profile_data_test {

/// The screen that waits for login results: records each as "null" or its text.
struct LoginTarget : TargetNotifier {
    std::vector<std::string> results;
    void notifyLoginResult(void* text) override
    {
        results.emplace_back(text ? static_cast<const char*>(text) : "null");
    }
};

/// A text of the common string table, as the profile data shows it.
inline std::string common(const char* key)
{
    return LocalizedStringFromTable(key, "commonString");
}

inline std::string describeArg(const host::HostArg& arg)
{
    std::ostringstream out;
    if (const auto* n = std::get_if<std::int32_t>(&arg)) {
        out << *n;
    } else if (const auto* text = std::get_if<host::HostText>(&arg)) {
        out << (*text ? **text : "null");
    } else if (const auto* texts = std::get_if<std::vector<host::HostText>>(&arg)) {
        out << '[';
        for (std::size_t i = 0; i < texts->size(); ++i)
            out << (i ? "|" : "") << ((*texts)[i] ? *(*texts)[i] : "null");
        out << ']';
    } else if (std::holds_alternative<std::nullptr_t>(arg)) {
        out << "-";
    } else {
        out << "?";
    }
    return out.str();
}

inline std::string pendingOf(const ProfileData& data)
{
    return std::to_string(static_cast<int>(data.getPendingCompletion()));
}

class ProfileDataFixture : public game_data_test::GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        profileData().setTarget(&target);
        standIns().clear();
    }
    void TearDown() override
    {
        profileData().setTarget(nullptr);
        GameDataFixture::TearDown();
    }

    ProfileData& profileData() { return *GameGlobal::dataModal->profileData(); }
    void receive(SocketKey key, const char* text) { profileData().processKeyValue(key, text); }

    /// Every line sent to the server, in order.
    std::vector<std::string> sent() { return testing_support::sentLines(host()); }

    /// The host's user-interface requests and the calls of the login service,
    /// each as its name (a "postMessage" as its code and its object).
    std::vector<std::string> hostCalls()
    {
        static const std::set<std::string> kShown{
            host_method::kPostMessage.name, host_method::kUpdateFacebook.name,
            host_method::kLoginByTrial.name, host_method::kDisconnect.name};
        std::vector<std::string> calls;
        for (const auto& call : host().calls()) {
            if (!kShown.count(call.method.name)) continue;
            if (call.method.name == host_method::kPostMessage.name && call.args.size() == 4) {
                calls.push_back("postMessage " + describeArg(call.args[0]) + " " + describeArg(call.args[3]));
            } else {
                calls.push_back(call.method.name);
            }
        }
        return calls;
    }

    /// Posts in order; a loading step as its text, fill and animation time.
    std::vector<std::string> posted()
    {
        std::vector<std::string> lines;
        for (const auto& post : recorder().posts()) {
            if (auto* step = dynamic_cast<MvAdBigLoadingParam*>(post.object.get())) {
                std::ostringstream out;
                out << post.name << ' ' << step->getLoadingString() << ' ' << step->getLoadingPercent() << ' '
                    << step->getAniTime();
                lines.push_back(out.str());
            } else {
                const std::string object = game_data_test::describeObject(post.object.get());
                lines.push_back(object.empty() ? post.name : post.name + " " + object);
            }
        }
        return lines;
    }

    /// The user defaults the profile data writes, as "key=value", those set only.
    static std::vector<std::string> stored()
    {
        engine::UserDefault* defaults = engine::UserDefault::getInstance();
        std::vector<std::string> values;
        const std::string absent = "<absent>";
        for (const char* key : {ProfileData::kFacebookOldSessionKey, ProfileData::kTrialLoginAccountKey}) {
            const std::string value = defaults->getStringForKey(key, absent);
            if (value != absent) values.push_back(std::string(key) + "=" + value);
        }
        constexpr int kUnset = -7;
        const int retired = defaults->getIntegerForKey(ProfileData::kTrialRetiredKey, kUnset);
        if (retired != kUnset)
            values.push_back(std::string(ProfileData::kTrialRetiredKey) + "=" + std::to_string(retired));
        return values;
    }

    /// The category the shop opens on, as the profile set it.
    const char* shopOpenTag() { return GameGlobal::dataModal->shopData()->getShopOpenTag(); }

    LoginTarget target;
};

} // namespace profile_data_test
