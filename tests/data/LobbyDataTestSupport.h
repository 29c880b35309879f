// The harness of the lobby data's tests: the table data's harness, the lobby data objects, and readable forms
// of their records, their posts and what they asked of the host.
#pragma once

#include "data/GameDataTestSupport.h"
#include "data/ProfileDataTestSupport.h"

#include "bridge/HostClasses.h"
#include "data/LobbyAction.h"
#include "data/LobbyActionListParam.h"
#include "data/LobbyAnnounceParam.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyEventParam.h"
#include "data/LobbyInfo.h"
#include "data/LobbyMarqueeParam.h"
#include "data/LobbyNotifyParam.h"
#include "data/LobbyStepUpParam.h"
#include "data/LobbyUpgradeGiftParam.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lobby_data_test {

inline std::string describeBanner(const LobbyBannerParam& banner)
{
    std::ostringstream out;
    out << "serial=" << banner.getSerialString() << " url=" << banner.getImageUrl()
        << " link=" << banner.getLink() << " type=" << banner.getBannerClickType()
        << (banner.getIsBigBanner() ? " big" : "") << (banner.getIsLoadingBigBanner() ? " loading" : "")
        << (banner.getIsBackAdBanner() ? " backad" : "") << (banner.getNeedSendCmd() ? "" : " no-cmd");
    return out.str();
}

/// A post's object in a readable form, the lobby's records included.
inline std::string describeLobbyObject(engine::RefCounted* object)
{
    std::ostringstream out;
    if (auto* line = dynamic_cast<LobbyMarqueeParam*>(object)) {
        const engine::Color3B color = line->getColor();
        out << "marquee \"" << line->getText() << "\" " << int(color.r) << "," << int(color.g) << ","
            << int(color.b);
    } else if (auto* tip = dynamic_cast<LobbyEventParam*>(object)) {
        out << "event accomplish=" << tip->getAccomplish() << " new=" << tip->getNewEvent()
            << " show=" << tip->getShow() << " item=" << tip->getItem()
            << (tip->getHaveImage() ? " have-image" : " no-image");
    } else {
        return game_data_test::describeObject(object);
    }
    return out.str();
}

/// Every list and record of the lobby data that differs from its initial state, one line each.
inline std::vector<std::string> describeLobbyInfo(const LobbyInfo& lobby)
{
    std::vector<std::string> lines;
    const auto banners = [&lines](const char* name, const engine::RefArray* array) {
        for (std::size_t i = 0; i < array->count(); ++i)
            lines.push_back(std::string(name) + " " +
                            describeBanner(*array->objectAtIndexAs<LobbyBannerParam>(i)));
    };
    banners("loading", lobby.getBannerAtLoadingArray());
    banners("strip", lobby.getBannerArray());
    banners("big", lobby.getBigBannerArray());
    banners("backad", lobby.getLobbyBackAdArray());
    if (lobby.getIsBackAdCont() != 0)
        lines.push_back("backad count " + std::to_string(lobby.getIsBackAdCont()));
    if (const LobbyAnnounceParam* a = lobby.getAnnounceParam()) {
        std::ostringstream out;
        out << "announce number=" << a->getNumber() << " title=" << a->getTitle()
            << " content=" << a->getContent() << " id=" << a->getAnnounceID() << " type=" << a->getType()
            << " url=" << a->getURL() << " button=" << a->getButtonTitle()
            << (a->getAutoShow() ? " auto" : "");
        lines.push_back(out.str());
    }
    if (const LobbyUpgradeGiftParam* g = lobby.getUpgradeGiftParam())
        lines.push_back("gift level=" + g->getLevel() + " next=" + g->getNextLevel() + " now=" +
                        g->getNowGift() + " nextgift=" + g->getNextGift() + " key=" + g->getUserDefaultKey());
    const engine::RefArray* notices = lobby.getLobbyNotifyArray();
    for (std::size_t i = 0; i < notices->count(); ++i) {
        const auto* n = notices->objectAtIndexAs<LobbyNotifyParam>(i);
        lines.push_back(std::string("notice serial=") + n->getSerial() + " title=" + n->getTitle() +
                        " content=" + n->getContent());
    }
    if (lobby.getOnlineNumber() != 0) lines.push_back("online " + std::to_string(lobby.getOnlineNumber()));
    if (lobby.getCenterMessageNumber() != 0)
        lines.push_back("center " + std::to_string(lobby.getCenterMessageNumber()));
    return lines;
}

/// The action list and the step-up record, one line each.
inline std::vector<std::string> describeLobbyAction(const LobbyAction& actions)
{
    std::vector<std::string> lines;
    if (!actions.getShowString().empty()) lines.push_back("show " + actions.getShowString());
    const engine::RefArray* list = actions.getListArray();
    for (std::size_t i = 0; i < list->count(); ++i) {
        const auto* entry = list->objectAtIndexAs<LobbyActionListParam>(i);
        lines.push_back(std::string("action name=") + entry->getNameString() +
                        " pic=" + std::to_string(entry->getPicNumber()) +
                        " status=" + std::to_string(entry->getStatus()));
    }
    if (const LobbyStepUpParam* s = actions.getStepUpParam()) {
        std::ostringstream out;
        out << "stepup active=" << s->getShowActive() << " days=" << s->getContiDays()
            << " money=" << s->getWinMoney() << " start=" << s->getStartTime() << " end=" << s->getEndTime()
            << " icon=" << s->getShowIcon();
        lines.push_back(out.str());
    }
    return lines;
}

/// A row of a table of cases is named by its name.
template <class Case> std::string caseName(const testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

/// The account of the logged-in user in every lobby test.
inline constexpr const char* kAccount = "alice01@an";

class LobbyDataFixture : public game_data_test::GameDataFixture {
protected:
    void SetUp() override
    {
        GameDataFixture::SetUp();
        profile().setAccount(kAccount);
    }

    LobbyInfo& lobby() { return *GameGlobal::dataModal->lobbyInfo(); }
    LobbyAction& actions() { return *GameGlobal::dataModal->lobbyAction(); }
    void receive(SocketKey key, const char* text) { lobby().processKeyValue(key, text); }
    void receiveAction(SocketKey key, const char* text) { actions().processKeyValue(key, text); }
    void becomeBlackAccount() { profile().setIsBlackAccount(true); }
    /// Every line sent to the server, in order.
    std::vector<std::string> sent() { return testing_support::sentLines(host()); }

    /// Posts in order, each with its object.
    std::vector<std::string> posted()
    {
        std::vector<std::string> lines;
        for (const auto& post : recorder().posts()) {
            const std::string object = describeLobbyObject(post.object.get());
            lines.push_back(object.empty() ? post.name : post.name + " " + object);
        }
        return lines;
    }

    /// The host's local-push requests in order: "remove <id>" and "add <time> <message>|<id>|...".
    std::vector<std::string> pushRequests()
    {
        std::vector<std::string> lines;
        for (const auto& call : host().callsOf(host_method::kPostMessage.name)) {
            if (call.args.size() != 4) continue;
            const auto* code = std::get_if<std::int32_t>(&call.args[0]);
            if (code && *code == 56)
                lines.push_back("remove " + profile_data_test::describeArg(call.args[3]));
            if (code && *code == 55)
                lines.push_back("add " + profile_data_test::describeArg(call.args[1]) + " " +
                                profile_data_test::describeArg(call.args[3]));
        }
        return lines;
    }

    /// How often the rating dialog was asked for.
    int ratingDialogs()
    {
        int count = 0;
        for (const auto& call : host().callsOf(host_method::kPostMessage.name)) {
            const auto* code = call.args.empty() ? nullptr : std::get_if<std::int32_t>(&call.args[0]);
            if (code && *code == kRatingDialogCode) ++count;
        }
        return count;
    }
    /// The host's user-interface request for its rating dialog.
    static constexpr std::int32_t kRatingDialogCode = 11;

    /// Writes a file in the writable folder, as a finished download leaves it.
    void putFile(const std::string& name) { std::ofstream(writablePath() + name) << "png"; }

    static engine::UserDefault& defaults() { return *engine::UserDefault::getInstance(); }
};

} // namespace lobby_data_test
