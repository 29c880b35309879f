// The buy dialog the shop opens for a tapped item: the item, the user's money and the buy buttons.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"
#include "shop/ShopDialogParam.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
} // namespace engine

class ShopBigNode;

/// A modal dialog over the shop. The body shows the user's money beside the
/// chip (redrawn on "NotifyRefreshMoney"), the item as a big node, a close
/// button and the action buttons: one for the lobby (open type 0) and for an
/// extension (3); otherwise "送全桌" with the price for every occupied seat
/// and "立刻買" with the price, both redrawn on "NotifyUpdateShopPeople".
///
/// A tap on an action button makes the one purchase attempt of this dialog:
/// the buttons and the close button stop reacting at once, the request is
/// sent when the money suffices (or the shortage reported), and the dialog
/// posts "NotifyShopBuyClose" and closes: the body scales to 0 in 0.25 s
/// while the background fades, then the layer removes itself. An item whose
/// id cannot go into a command, or whose price is below 0, keeps its action
/// buttons disabled; "送全桌" is also disabled while no seat is occupied.
///
/// The layer dims the visible area and swallows every touch its buttons
/// leave, at the modal default priority.
class ShopDialogLayer : public engine::LayerColor {
public:
    /// The dialog's children, by tag.
    enum class Child : int {
        Body = 1,
        Light,
        ItemPanel,
        MoneyIcon,
        MoneyLabel,
        Item,
        Buttons,
        CloseMenu,
    };

    /// The action a button stands for.
    enum class Purchase {
        /// The only button (open types 0 and 3) or "立刻買": the price, once.
        Single,
        /// "送全桌": the price for every occupied seat.
        WholeTable,
    };

    static constexpr engine::Color4B kDim{0, 0, 0, 150};
    static constexpr engine::Size kBodySize{300, 250};
    static constexpr engine::Size kButtonSize{100, 30};
    /// The body grows from 0 over this long as the dialog opens.
    static constexpr double kScaleInSeconds = 0.25;
    /// The body shrinks to 0, and the background fades, over this long as the dialog closes.
    static constexpr double kCloseSeconds = 0.25;
    static constexpr int kTouchPriority = engine::touch_priority::kModalDialog;
    /// The dialog's buttons are asked just before the layer.
    static constexpr int kButtonTouchPriority = kTouchPriority - 1;

    /// A new autoreleased dialog for `param` (retained); null when `param`
    /// or its item is missing.
    static ShopDialogLayer* create(ShopDialogParam* param);
    bool initWithParam(ShopDialogParam* param);

    ShopDialogParam* getParam() const { return param_.get(); }
    engine::Node* getBody() const { return body_; }
    engine::Label* getMoneyLabel() const { return moneyLabel_; }
    ShopBigNode* getItemNode() const { return itemNode_; }
    /// The only button, or "立刻買".
    engine::MenuItemSprite* getBuyButton() const { return buyButton_; }
    /// "送全桌"; null for open types 0 and 3.
    engine::MenuItemSprite* getWholeTableButton() const { return wholeTableButton_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    /// True once the purchase attempt or the close has begun.
    bool isClosing() const { return closing_; }

    /// The cost of `purchase` now, or nothing when it cannot be paid for
    /// (a price below 0, no seat taken, or a cost beyond the 64-bit range).
    std::optional<std::int64_t> costOf(Purchase purchase) const;

    void buyButtonClicked();
    void wholeTableButtonClicked();
    void closeButtonClicked();

    /// Redraws the money label from the profile.
    void notifyRefreshMoney(engine::RefCounted* object);
    /// Redraws the two table buttons for the seats taken now.
    void notifyUpdateShopPeople(engine::RefCounted* object);

    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch) override;

private:
    void layOutBody();
    void layOutButtons();
    engine::MenuItemSprite* makeButton(engine::Point position, void (ShopDialogLayer::*click)());
    void refreshButtons();
    /// The one purchase attempt: steps 1 to 4, then the close.
    void buy(Purchase purchase);
    void reportShortage(std::int64_t cost) const;
    /// Disables the action buttons and the close button for good.
    void stopReacting();
    /// Posts nothing: the body shrinks away while the background fades, then the layer goes.
    void close();

    engine::RefPtr<ShopDialogParam> param_;
    engine::Node* body_ = nullptr;
    engine::Label* moneyLabel_ = nullptr;
    ShopBigNode* itemNode_ = nullptr;
    engine::Menu* buttons_ = nullptr;
    engine::MenuItemSprite* buyButton_ = nullptr;
    engine::MenuItemSprite* wholeTableButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    /// An item whose ids can go into a command and whose price is not below 0.
    bool purchasable_ = false;
    bool scaledIn_ = false;
    bool closing_ = false;
    engine::ObserverRegistration refreshMoney_;
    engine::ObserverRegistration updateShopPeople_;
};
