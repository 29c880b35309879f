// The menu: item layout and the one-touch selection machine.
#include "engine/widgets/Menu.h"

#include "engine/base/RefArray.h"
#include "engine/director/Director.h"

#include <utility>

namespace engine {

// Builds a menu from items, lays them out in a column or row around its own origin, and lets one
// touch choose among them. A touch that begins on an item is tracked by id; moving it shifts the
// selection to whatever item lies beneath, and lifting it activates that item. trackedTouch_ and
// selectedItem_ hold this state between calls. Disabling the menu, switching touches off, a cancel
// or leaving the scene clears both through dropTrackedTouch without activating anything.
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// A null array gives an empty menu, and objects that are not menu items are skipped.
Menu* Menu::createWithArray(const RefArray* items)
{
    std::vector<MenuItem*> list;
    if (items) {
        for (RefCounted* object : *items) {
            if (auto* item = dynamic_cast<MenuItem*>(object)) list.push_back(item);
        }
    }
    return createWithArray(list);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(Point{win.width / 2, win.height / 2});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchPriority(touch_priority::kMenu);
    setSwallowsTouches(true);
    Layer::setTouchEnabled(true);
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

void Menu::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) dropTrackedTouch();
}

void Menu::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
    if (!enabled) dropTrackedTouch();
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> out;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
    }
    return out;
}

void Menu::alignItemsVerticallyWithPadding(double padding)
{
    const std::vector<MenuItem*> list = items();
    if (list.empty()) return;
    // Starts one padding below zero because n items have n - 1 gaps. Heights 40 and 60 with
    // padding 10 total 110, so top starts at 55 and the items get y 35 and -25.
    double height = -padding;
    for (const MenuItem* item : list)
        height += item->getContentSize().height * item->getScaleY() + padding;
    double top = height / 2;
    for (MenuItem* item : list) {
        const double h = item->getContentSize().height * item->getScaleY();
        item->setPosition(Point{0, top - h / 2});
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(double padding)
{
    const std::vector<MenuItem*> list = items();
    if (list.empty()) return;
    double width = -padding;
    for (const MenuItem* item : list)
        width += item->getContentSize().width * item->getScaleX() + padding;
    // Runs left to right from the negative half: widths 40 and 60 with padding 10 start at -55 and
    // give x -35 and 25.
    double left = -width / 2;
    for (MenuItem* item : list) {
        const double w = item->getContentSize().width * item->getScaleX();
        item->setPosition(Point{left + w / 2, 0});
        left += w + padding;
    }
}

MenuItem* Menu::itemForLocation(Point world) const
{
    const std::optional<Point> local = convertToNodeSpace(world);
    if (!local) return nullptr;
    const std::vector<MenuItem*> list = items();
    // Searched from the last child back, so where items overlap the later one wins. Hidden and
    // disabled items let the search go on to those beneath.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(*local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch)
{
    if (!touch || !enabled_ || trackedTouch_ || !isVisibleInHierarchy()) return false;
    MenuItem* item = itemForLocation(touch->getLocation());
    // A touch that misses every item is not claimed and cannot select one by sliding onto it
    // later.
    if (!item) return false;
    trackedTouch_ = touch->getId();
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch)
{
    if (!isTracking(touch)) return;
    MenuItem* item = itemForLocation(touch->getLocation());
    // Staying on the same item, or staying off all of them, causes no repeated selected or
    // unselected calls.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // May become null when the finger is off the items; the touch stays tracked, so sliding back
    // selects again.
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::ccTouchEnded(Touch* touch)
{
    if (!isTracking(touch)) return;
    // The finger leaves where the release says, which need not be where the
    // last move was: a release off the item fires nothing.
    ccTouchMoved(touch);
    // Activating an item may release the menu or the item, so both are held until the method
    // returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = selectedItem_;
    // Cleared before activate, so an action that disables the menu or removes it from the scene
    // finds no touch to drop.
    trackedTouch_.reset();
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // An item taken out of the menu during the touch no longer belongs to it.
    if (item->getParent() == this) item->activate();
}

void Menu::ccTouchCancelled(Touch* touch)
{
    if (isTracking(touch)) dropTrackedTouch();
}

void Menu::dropTrackedTouch()
{
    trackedTouch_.reset();
    // Moved out first, so selectedItem_ is already empty when unselected runs, and the item stays
    // alive for the call.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (item) item->unselected();
}

void Menu::onExit()
{
    dropTrackedTouch();
    Layer::onExit();
}

std::string Menu::dumpAttributes() const
{
    return enabled_ ? std::string() : std::string("disabled");
}

} // namespace engine
