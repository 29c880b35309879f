// The menu: a layer of menu items that picks the item under the finger.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/node/Layer.h"
#include "engine/widgets/MenuItem.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

class RefArray;

/// Holds menu items and turns touches into item selection and activation.
///
/// A new menu covers the design area with its origin at the centre of it
/// (position = half the win size, anchor ignored for placement), so an item
/// at (0, 0) sits in the middle of the screen. It cascades colour and opacity
/// to its items.
///
/// Touches: a running, touch-enabled menu is registered with the touch
/// dispatcher at its priority (`touch_priority::kMenu` unless set) and
/// swallows what it claims. The touch methods are public so that a panel can
/// forward touches by hand; they work the same whether or not the menu is
/// registered. One touch at a time:
/// - began claims the touch when the menu is enabled, the menu and all its
///   ancestors are visible, no other touch is tracked and an item is hit;
///   that item is selected;
/// - moved re-selects: the item left is unselected, the item reached (if
///   any) selected;
/// - ended unselects the selected item and activates it (its callback);
///   nothing fires when the finger lifted off every item;
/// - cancelled unselects and fires nothing.
/// The item hit is the topmost (last in child order) enabled and visible
/// `MenuItem` child whose bounding box, in the menu's space, contains the
/// touch's location (converted from world space; edges included). Disabling
/// the menu or its touches, or its leaving the scene, drops a tracked touch
/// without firing.
class Menu : public Layer {
public:
    /// The items' default distance in the align operations.
    static constexpr double kDefaultPadding = 5;

    /// A menu of the given items (none is fine); null items are skipped.
    template <class... Items>
    requires(std::is_convertible_v<Items*, MenuItem*>&&...) static Menu* create(Items*... items)
    {
        return createWithArray(std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    /// The menu items of the array, in order; other objects are skipped.
    static Menu* createWithArray(const RefArray* items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray(std::vector<MenuItem*>{item}); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    /// A disabled menu takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) override;

    /// Stacks the items top to bottom, in child order, `padding` points
    /// apart, centred on the menu's origin (x = 0).
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(double padding);
    /// Lines the items up left to right, in child order, `padding` points
    /// apart, centred on the menu's origin (y = 0).
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(double padding);

    /// The item a touch at `world` would hit now, or null (ignores whether
    /// the menu is enabled or visible).
    MenuItem* itemForLocation(Point world) const;
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    bool isTrackingTouch() const { return trackedTouch_.has_value(); }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    void onExit() override;

    /// `disabled` when the menu is.
    std::string dumpAttributes() const override;

private:
    bool isTracking(const Touch* touch) const { return touch && trackedTouch_ == touch->getId(); }
    /// Forgets the tracked touch and unselects its item; fires nothing.
    void dropTrackedTouch();
    std::vector<MenuItem*> items() const;

    bool enabled_ = true;
    std::optional<int> trackedTouch_;
    RefPtr<MenuItem> selectedItem_;
};

} // namespace engine
