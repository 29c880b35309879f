// The shop: a modal dialog of four outer tabs, the mall's six categories and one list per tab.
#pragma once

#include "core/ModalDialogLayer.h"
#include "engine/notify/ObserverRegistration.h"
#include "shop/ShopDialogParam.h"
#include "shop/ShopLayout.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class MenuItemSprite;
class Menu;
} // namespace engine

class BadgeNode;
class ShopItemParam;
class ShopScrollLayer;

/// The shop, opened in the lobby (open type 0, for the user) and at the table
/// (for the user or as a gift to the players the send id names).
///
/// It dims the visible area and swallows every touch its parts leave, at the
/// modal default; its buttons and lists are asked just before it. The body
/// (shop_layout::kBodySize, tagged by shop_layout::BodyChild) scales in when
/// the shop is shown. It opens on the mall tab with the category of the
/// starting filter selected and marked by a "!" badge. The back key and the
/// close button close it: the body scales to 0 while the background fades,
/// then it removes itself. A tapped mall or extend item opens the buy dialog
/// over it (z kBuyDialogZ); while that is up the shop's own parts do not
/// react. At the table a buy dialog's close ("NotifyShopBuyClose") closes the
/// shop too.
class ShopLayer : public ModalDialogLayer {
public:
    static constexpr engine::Color4B kDim{0, 0, 0, 150};
    static constexpr int kTouchPriority = engine::touch_priority::kModalDialog;
    static constexpr int kButtonTouchPriority = kTouchPriority - 1;
    static constexpr int kBuyDialogZ = 100;
    /// The filter that asks for the default category.
    static constexpr char kAnyFilter[] = "NON";
    /// The filter of the table's shop opened with kAnyFilter.
    static constexpr char kTableFilter[] = "M";

    /// An inner category button: its label and the mall type it shows.
    struct Category {
        const char* label;
        const char* filter;
    };
    static const std::array<Category, shop_layout::kCategoryCount>& categories();

    /// A new autoreleased shop of open type `type` for `sendID`, opening on `filter`.
    static ShopLayer* create(ShopOpenType type, std::string sendID, std::string filter);
    bool initWithShop(ShopOpenType type, std::string sendID, std::string filter);

    /// The filter the shop starts on: `filter`, or for kAnyFilter kTableFilter
    /// at the table and `openTag` in the lobby.
    static std::string startingFilter(std::string_view filter, ShopOpenType type, std::string_view openTag);
    /// The category button showing `filter`; the first for a filter no button shows.
    static int categoryIndexOf(std::string_view filter);

    ShopOpenType getShopOpenType() const { return openType_; }
    const std::string& getSendID() const { return sendID_; }
    /// The filter asked for at creation, as given.
    const std::string& getOpenFilter() const { return openFilter_; }
    int getSelectedTab() const { return selectedTab_; }
    int getSelectedCategory() const { return selectedCategory_; }
    /// The list of tab `tab`, or null before the tab was first used.
    ShopScrollLayer* getScrollLayer(int tab) const;
    engine::MenuItemSprite* getTabButton(int tab) const;
    engine::MenuItemSprite* getCategoryButton(int button) const;
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    BadgeNode* getBadge() const { return badge_; }

    /// An outer tab tapped: marks it, shows its list (made on first use) and
    /// the categories on the mall tab only; tabs 1 to 3 ask for their list.
    void selectTab(int tab);
    /// An inner category tapped: selects it and filters the mall list by it.
    void selectCategory(int button);
    void closeButtonClicked();
    void keyBackClicked() override { closeButtonClicked(); }

private:
    void layOutBody();
    void layOutTabs();
    void layOutCategories();
    ShopScrollLayer* scrollLayerFor(int tab);
    void onShopBuy(engine::RefCounted* object);
    void onShopBuyClose(engine::RefCounted* object);
    /// Lets the shop's own buttons and lists react, or not (under the buy dialog).
    void setPartsTouchEnabled(bool enabled);
    bool isAtTable() const { return openType_ != shop_open_type::kLobby; }

    ShopOpenType openType_ = shop_open_type::kLobby;
    std::string sendID_;
    std::string openFilter_;
    engine::Menu* tabMenu_ = nullptr;
    engine::Menu* categoryMenu_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    engine::Node* separators_ = nullptr;
    std::array<engine::MenuItemSprite*, shop_layout::kTabCount> tabs_{};
    std::array<engine::MenuItemSprite*, shop_layout::kCategoryCount> categoryButtons_{};
    engine::MenuItemSprite* closeButton_ = nullptr;
    BadgeNode* badge_ = nullptr;
    int selectedTab_ = -1;
    int selectedCategory_ = 0;
    engine::ObserverRegistration shopBuy_;
    engine::ObserverRegistration shopBuyClose_;
};
