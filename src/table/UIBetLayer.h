// The betting panel: the per-round bet, its chip steps, clear and confirm.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Scale9Sprite;
class Touch;
} // namespace engine

/// The strip at the right edge of the table where the user picks the stake
/// the server places for the user's seat every round ("ST_HD set_bet"). The
/// amount is the panel's own until it is confirmed. It slides in and out on
/// the action bar's, the table engine's and the table data's notifications,
/// and swallows every touch that lands on it while it is open.
class UIBetLayer : public engine::LayerColor {
public:
    /// Asked ahead of the ordinary menus, so a tap on the panel never reaches
    /// the table's buttons below it.
    static constexpr int kTouchPriority = -132;
    /// The user-default key that is true until the panel has been created once.
    static constexpr const char* kFirstVisitKey = "FIRSTTIME_PLAY";
    /// The open and close slides.
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kSlideEaseRate = 5;
    /// A first visit shows the open panel this long before it bets by itself.
    static constexpr double kFirstVisitCloseSeconds = 2.0;

    /// The five buttons, in the order a touch is offered to their menus.
    enum class Button { Clean, Confirm, SmallChip, MiddleChip, LargeChip };
    static constexpr std::size_t kButtonCount = 5;

    static UIBetLayer* create()
    {
        auto* layer = engine::makeAutoreleased<UIBetLayer>();
        return layer->init() ? layer : nullptr;
    }
    UIBetLayer();
    ~UIBetLayer() override;
    UIBetLayer(const UIBetLayer&) = delete;
    UIBetLayer& operator=(const UIBetLayer&) = delete;

    /// Builds the open panel, starts observing, and on the first visit ever
    /// times the automatic smallest bet.
    bool init() override;

    /// The frame of a chip picture: `name` + "_" + the grouped amount + ".png",
    /// in thousands with a "k" from 1,000 on ("btn_chips_5k.png").
    static std::string createKStringWithMoney(const char* name, std::int64_t money);

    // ---- Notifications ----

    /// Slides in unless open or opening; a boxed true also shows the jumping hint.
    void notifyOpenUIBetLayer(engine::RefCounted* object);
    /// Slides out unless closed, then posts "NotifyOpenBetMenu".
    void notifyCloseUIBetLayer(engine::RefCounted* object = nullptr);
    /// Sends the chosen amount as the standing bet, unless it is 0.
    void notifyBetDefaultMoney(engine::RefCounted* object = nullptr);
    /// The amount becomes the small step; the standing bet is withdrawn.
    void notifySetDefaultMoney(engine::RefCounted* object = nullptr);
    /// The amount becomes 0; the standing bet is withdrawn.
    void notifyResetBetMoney(engine::RefCounted* object = nullptr);
    /// Enables the chips the user's money covers and recomputes the maximum bet.
    void notifyUpdateChipImage(engine::RefCounted* object = nullptr);
    /// Posts "NotifyOpenBetMenu", so the action bar shows its bet button again.
    void notifyOpenUIBetMenuItem();

    // ---- Buttons ----

    void menuLeftChipTouched();
    void menuCenterChipTouched();
    void menuRightTouched();
    void menuCleanTouched();
    void menuConfirmTouched();

    // ---- State ----

    std::int64_t getBetMoney() const { return betMoney_; }
    std::int64_t getMaxBetMoney() const { return maxBetMoney_; }
    /// Open or opening (its x is below the visible width).
    bool isOpen() const;
    engine::Scale9Sprite* getBackground() const { return background_.get(); }
    engine::Label* getAmountLabel() const { return amount_.get(); }
    engine::Label* getHeading() const { return heading_.get(); }
    engine::Node* getHint() const { return hint_.get(); }
    engine::Node* getReminderBox() const { return reminder_.get(); }
    /// Null when its picture is missing.
    engine::MenuItemSprite* getButton(Button button) const;
    engine::Menu* getMenu(Button button) const;

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

private:
    void buildContents();
    void addButton(Button button, engine::MenuItemSprite* item, engine::Point at);
    void addChip(std::int64_t step);
    void showBetMoney();
    /// Where the panel rests when open and when closed.
    double openX() const;
    double closedX() const;
    bool isTrackedTouch(const engine::Touch* touch) const;
    void forgetTrackedTouch();

    std::int64_t betMoney_ = 0;
    std::int64_t maxBetMoney_ = 0;
    float bonusWidth_ = 0;
    float bonusHeight_ = 0;
    engine::Point hintPlace_;

    engine::RefPtr<engine::Scale9Sprite> background_;
    engine::RefPtr<engine::Label> heading_;
    engine::RefPtr<engine::Label> amount_;
    engine::RefPtr<engine::Node> hint_;
    engine::RefPtr<engine::Node> reminder_;
    std::array<engine::RefPtr<engine::MenuItemSprite>, kButtonCount> buttons_;
    std::array<engine::RefPtr<engine::Menu>, kButtonCount> menus_;

    engine::RefPtr<engine::Touch> trackedTouch_;
    engine::RefPtr<engine::Menu> trackedMenu_;

    engine::ObserverRegistration openObserver_;
    engine::ObserverRegistration closeObserver_;
    engine::ObserverRegistration betDefaultObserver_;
    engine::ObserverRegistration setDefaultObserver_;
    engine::ObserverRegistration resetObserver_;
    engine::ObserverRegistration chipImageObserver_;
};
