// The lobby's promotional content and online count.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

class LobbyAnnounceParam;
class LobbyUpgradeGiftParam;
namespace Json {
class Value;
}

/// The data object of the lobby's promotions, owned by the registry for the
/// whole run: banners (loading screen, strip, big banner, exit dialog), the
/// announcement, the level-up gift, notices, the centre-message count, the
/// event tip, the marquee, the local push plan and the online count. Each
/// message replaces its records wholesale (its list emptied, its record
/// released, before the message is read) and posts its notification; notices
/// are appended. For a black account the promotions arrive as empty texts, so
/// their records empty and nothing is announced. The lists are the same
/// retained arrays for the life of the object.
class LobbyInfo : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    LobbyInfo();
    ~LobbyInfo() override;
    LobbyInfo(const LobbyInfo&) = delete;
    LobbyInfo& operator=(const LobbyInfo&) = delete;

    /// One server message; keys this object does not answer are ignored. A
    /// null text counts as the empty one.
    void processKeyValue(SocketKey key, const char* text) override;

    /// The loading-screen advertisements (`LobbyBannerParam`s), first one shown.
    virtual engine::RefArray* getBannerAtLoadingArray() const { return bannersAtLoading_.get(); }
    /// The lobby's banner strip.
    virtual engine::RefArray* getBannerArray() const { return banners_.get(); }
    /// The large banner that pops up over the lobby (first one shown).
    virtual engine::RefArray* getBigBannerArray() const { return bigBanners_.get(); }
    /// The current announcement; null for none.
    virtual LobbyAnnounceParam* getAnnounceParam() const;
    /// The current level-up gift offer; null for none.
    virtual LobbyUpgradeGiftParam* getUpgradeGiftParam() const;
    /// Every notice (`LobbyNotifyParam`) since the last reset, oldest first.
    virtual engine::RefArray* getLobbyNotifyArray() const { return notices_.get(); }
    /// The exit dialog's advertisements (`LobbyBannerParam`s).
    virtual engine::RefArray* getLobbyBackAdArray() const { return backAds_.get(); }
    /// How many elements the last exit-advertisement message had (elements
    /// that are not advertisements count too: index the array by its own size).
    virtual std::int32_t getIsBackAdCont() const { return backAdCount_; }
    virtual void setIsBackAdCont(std::int32_t count) { backAdCount_ = count; }
    /// The lobby page to open on arrival: 0 none, 1 the room list, 3 the
    /// purchase screen, 4 the quick room list.
    virtual std::int32_t getToLobbyOpenPage() const { return toLobbyOpenPage_; }
    virtual void setToLobbyOpenPage(std::int32_t page) { toLobbyOpenPage_ = page; }
    /// Unread messages of the message centre.
    virtual std::int32_t getCenterMessageNumber() const { return centerMessageNumber_; }

    /// Players online, as last reported.
    std::uint32_t getOnlineNumber() const { return onlineNumber_; }
    /// The rating prompt is wanted the next time the lobby opens.
    bool getIsNeedToShowRating() const { return needToShowRating_; }
    void setIsNeedToShowRating(bool need) { needToShowRating_ = need; }

    /// Asks the server for everything the lobby shows, in one batch, when the
    /// lobby has entered.
    void startGetLobbyCommand();
    /// Asks the host to start polling the online-player count; each count
    /// arrives as a server message.
    static void startGetOnlineNumber();
    /// Asks the host to stop polling the online-player count.
    static void stopGetOnlineNumber();
    /// Asks the host for its rating dialog when it is wanted and the account
    /// is not a black account, and forgets the wish.
    void needToShowRating();
    /// When the lobby is left: empties the strip, the big banners and the
    /// notices, drops the announcement and the gift offer, and resets the
    /// shop's lists.
    void resetAllValue();

private:
    // The steps of the keys; each takes the message's text (filtered where
    // the account may not see it).
    void onlineNumber(const std::string& text);
    void loadingBanner(const std::string& text);
    void stripBanners(const std::string& text);
    void bigBanner(const std::string& text);
    void announce(const std::string& text);
    void upgradeGift(const std::string& text);
    void coupon(const std::string& text);
    void centerMessageNumber(const std::string& text);
    void lobbyNotice(const std::string& text);
    void pushPlan(const std::string& text);
    void eventTip(const std::string& text);
    void backAds(const std::string& text);
    void dailyAward(const std::string& text);
    void marquee(const std::string& text);

    static engine::RefPtr<engine::RefArray> makeArray();

    engine::RefPtr<engine::RefArray> bannersAtLoading_ = makeArray();
    engine::RefPtr<engine::RefArray> banners_ = makeArray();
    engine::RefPtr<engine::RefArray> bigBanners_ = makeArray();
    engine::RefPtr<LobbyAnnounceParam> announce_;
    engine::RefPtr<LobbyUpgradeGiftParam> upgradeGift_;
    engine::RefPtr<engine::RefArray> notices_ = makeArray();
    engine::RefPtr<engine::RefArray> backAds_ = makeArray();
    std::int32_t backAdCount_ = 0;
    std::int32_t toLobbyOpenPage_ = 0;
    std::uint32_t onlineNumber_ = 0;
    std::int32_t centerMessageNumber_ = 0;
    bool needToShowRating_ = false;
};
