// The lobby's main screen, the root of the lobby scene's navigation stack.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <climits>
#include <string>
#include <vector>

class BadgeNode;
class LobbyBannerParam;
class LobbyBannerStrip;
class LobbyEventParam;
class LobbyProfileNode;
class LobbyTableLayer;
namespace engine {
class MenuItemSprite;
class RefCounted;
class Sprite;
} // namespace engine

/// What the player sees in the lobby: the backdrop with the avatar and logo,
/// the top buttons (settings, events, announcement, rules, actions, invite)
/// under the banner button in the top-right corner, the table buttons, the
/// bottom bar (shop, rank, chips), the profile strip and the marquee.
///
/// Buttons that open a screen on the navigation stack (settings, events,
/// chips) act only while the layer is interactive, that is from the moment
/// it shows until another screen starts to cover it, and clear the flag. The
/// layer opens the lobby's pop-ups on the lobby data's notifications; the
/// announcement and the notices wait until nothing else is in the way (no
/// pop-up on the layer, no host web view, no loading view, no slide).
class LobbyLayer : public engine::Layer, public LayerPushProtocol {
public:
    /// The tags of the layer's children.
    enum class Child : int {
        Background = 1,
        Avatar,
        Logo,
        BlackAccountStar,
        TopButtons,
        SettingButton,
        EventButton,
        AnnounceButton,
        IntroButton,
        ActionButton,
        InviteButton,
        BottomBar,
        ShopButton,
        RankButton,
        ChipButton,
        ChipSparkle,
        ProfileNode,
        TableLayer,
        MarqueeBackground,
        Marquee,
        Banner,
        EventMessage,
        CouponMessage,
        BackDialog,
    };

    // Z-orders of what the layer holds and opens.
    static constexpr int kTableZ = 4;
    static constexpr int kProfileZ = 5;
    static constexpr int kMarqueeZ = 6;
    static constexpr int kMessageZ = 7;
    static constexpr int kDialogZ = 100;
    static constexpr int kNoticeZ = 101;
    static constexpr int kBackDialogZ = 1000;
    static constexpr int kTopmostZ = INT_MAX;

    /// The least money quick play lets a player in with is more than this.
    static constexpr long long kQuickPlayMinimum = 50;
    /// The slot game needs this level and more than this much money.
    static constexpr int kSlotGameLevel = 2;
    static constexpr long long kSlotGameMoney = 9999;

    /// The upper buttons make room for the banner, once, when its first picture shows.
    static constexpr double kBannerRoom = 46;
    static constexpr double kBannerRoomSeconds = 0.3;
    /// Pop-ups that wait for their turn look again this often.
    static constexpr double kPopupRetrySeconds = 0.5;
    /// The event's prize bubble shows this long.
    static constexpr double kEventMessageSeconds = 5;
    /// After a purchase the profile and the backpack are asked for again this much later.
    static constexpr double kPurchaseRefreshDelay = 0.5;
    static constexpr double kMarqueeFadeSeconds = 0.5;
    /// A coupon is mentioned while this many seconds or fewer of it are left.
    static constexpr long long kCouponSurplusLimit = 172800;
    /// Coupons are mentioned above this level.
    static constexpr int kCouponLevel = 3;

    static LobbyLayer* create();
    ~LobbyLayer() override;
    bool init() override;

    /// Opens the leave dialog, unless it is open already.
    void showBackAd();

    /// Whether the buttons that open screens act now.
    bool isInteractive() const { return interactive_; }

    // The navigation stack's calls: appearing sets the interactive flag (and
    // lets the host's web views go), being covered clears it.
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

    // Buttons.
    void menuSettingClick();
    void menuEventClick();
    void menuChipClick();
    void menuShopClick();
    void menuRankClick();
    void menuIntroClick();
    void menuActionClick();
    void menuInviteClick();
    void menuAnnounceClick();
    /// Opens the link of the banner shown, when it is a web address.
    void menuBannerClick(LobbyBannerParam* banner);

    /// "NotifyTableSelect": the room list, quick play or the slot game.
    void notifyTableSelect(engine::RefCounted* object);

    engine::MenuItemSprite* getButton(Child button) const;
    BadgeNode* getEventBadge() const { return eventBadge_.get(); }
    BadgeNode* getAnnounceBadge() const { return announceBadge_.get(); }
    BadgeNode* getActionBadge() const { return actionBadge_.get(); }
    LobbyBannerStrip* getBannerStrip() const { return bannerStrip_.get(); }
    LobbyTableLayer* getTableLayer() const { return tableLayer_.get(); }
    LobbyProfileNode* getProfileNode() const { return profileNode_.get(); }
    engine::Node* getTopButtons() const { return topButtons_.get(); }
    engine::Sprite* getMarqueeBackground() const { return marqueeBackground_.get(); }
    /// Waiting for the profile after a points exchange.
    bool isWaitingForStatus() const { return statusRefreshWaiting_; }

private:
    void addBackdrop();
    void addTopButtons();
    void addBottomBar();
    void addPanels();
    void observeNotifications();
    void showCouponAndFirstLogin();
    engine::MenuItemSprite* addButton(engine::Node* parent, Child tag, const char* frame, engine::Point at,
                                      void (LobbyLayer::*handler)());
    BadgeNode* addBadge(engine::MenuItemSprite* button);

    /// Nothing else is in the way of a pop-up.
    bool isFreeForPopup() const;
    void addPopup(engine::Node* popup, int z);

    // Notifications.
    void getAnnounceDone(engine::RefCounted* object);
    void tryShowAnnounce();
    void lobbyNotifyDone();
    void tryShowNotice();
    void bigBannerDone();
    void updateEventTip(engine::RefCounted* object);
    void showEventMessage(LobbyEventParam* event);
    void actionListDone();
    void openAction(engine::RefCounted* object);
    void showStepUp();
    void inviteMeDone();
    void showReward(engine::RefCounted* object);
    void showRewardLater(engine::RefCounted* object);
    void buyShopDone(engine::RefCounted* object);
    void pointsExchangeDone(engine::RefCounted* object);
    void sessionStatusDone();
    void checkLobbyDialog();
    void fadeMarquee(bool in);
    void openShop();

    bool interactive_ = true;
    bool statusRefreshWaiting_ = false;
    bool bannerRoomMade_ = false;
    engine::RefPtr<engine::Node> topButtons_;
    std::vector<engine::RefPtr<engine::MenuItemSprite>> buttons_;
    engine::RefPtr<BadgeNode> eventBadge_;
    engine::RefPtr<BadgeNode> announceBadge_;
    engine::RefPtr<BadgeNode> actionBadge_;
    engine::RefPtr<LobbyProfileNode> profileNode_;
    engine::RefPtr<LobbyTableLayer> tableLayer_;
    engine::RefPtr<engine::Sprite> marqueeBackground_;
    engine::RefPtr<LobbyBannerStrip> bannerStrip_;
    std::vector<engine::ObserverRegistration> observers_;
};
