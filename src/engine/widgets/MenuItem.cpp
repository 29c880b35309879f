// Menu items: activation, selection and the shown image or label colour.
#include "engine/widgets/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

#include <utility>

namespace engine {
namespace {

/// Places an image or label with its lower-left corner at the item's origin.
void placeAtOrigin(Node& node)
{
    // Anchor and position both count: with a centre anchor, a 100 by 40 image at (0, 0) would
    // start at (-50, -20), outside the box the item takes from the image's size.
    node.setAnchorPoint(Point{0, 0});
    node.setPosition(Point{0, 0});
}

// Built at the first call, so it is ready even for a static initialiser in another source file.
// Getter and setter share the one string through the reference.
std::string& defaultFontName()
{
    static std::string name = "Sans";
    return name;
}

double& defaultFontSize()
{
    static double size = 32;
    return size;
}

} // namespace

// MenuItem

MenuItem::MenuItem()
{
    setAnchorPoint(Point{0.5, 0.5});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

MenuItem* MenuItem::create(MenuItemCallback callback)
{
    return initAutoreleased<MenuItem>(
        [&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(MenuItemCallback callback)
{
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    // Calling an empty std::function would throw, so an item without a callback returns here.
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);
    // A copy: the callback may replace itself.
    MenuItemCallback callback = callback_;
    callback(this);
}

void MenuItem::selected()
{
    // Set without looking at enabled_: the two flags are independent, and updateLook decides which
    // one shows.
    selected_ = true;
    updateLook();
}

void MenuItem::unselected()
{
    selected_ = false;
    updateLook();
}

void MenuItem::setEnabled(bool enabled)
{
    // An unchanged state skips updateLook. A real change leaves selected_ as it is, so an item
    // disabled under the finger stays selected until unselected is called.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    updateLook();
}

std::string MenuItem::dumpAttributes() const
{
    std::string out;
    if (!enabled_) out = "disabled";
    // The space goes in only after "disabled", so an item in both states gives "disabled
    // selected".
    if (selected_) out += out.empty() ? "selected" : " selected";
    return out;
}

// MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       MenuItemCallback callback)
{
    return initAutoreleased<MenuItemSprite>([&](MenuItemSprite& item) {
        return item.initWithNodes(normalImage, selectedImage, disabledImage, std::move(callback));
    });
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, MenuItemCallback callback)
{
    return create(normalImage, selectedImage, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNodes(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                   MenuItemCallback callback)
{
    if (!normalImage || !initWithCallback(std::move(callback))) return false;
    // Only the normal image can make init fail. A selected or disabled image that is refused is
    // logged and its slot stays null. That includes passing the normal node again as the selected
    // one, since by then it has this item as its parent.
    if (!replaceImage(normalImage_, normalImage)) return false;
    replaceImage(selectedImage_, selectedImage);
    replaceImage(disabledImage_, disabledImage);
    // The size is read once and from the normal image alone, so a larger selected image does not
    // widen the area that takes touches.
    setContentSize(normalImage->getContentSize());
    updateLook();
    return true;
}

bool MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // The node already in the slot has this item as its parent, so without this test setting it
    // again would be refused below. Null on an empty slot also ends here.
    if (image == slot) return true;
    if (image && image->getParent()) {
        logDiagnostic("MenuItemSprite: a " + nodeClassName(*image) + " that has a parent cannot be an image");
        return false;
    }
    // The old image goes only after the new one has passed the parent check, so a refused image
    // leaves the item as it was.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        placeAtOrigin(*image);
        addChild(image);
    }
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    // A refused image returns before the size changes, so the size still belongs to the image in
    // place.
    if (!image || !replaceImage(normalImage_, image)) return;
    setContentSize(image->getContentSize());
    updateLook();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    // The new node arrives with its own visibility; updateLook hides it unless it is the image for
    // the current state.
    if (replaceImage(selectedImage_, image)) updateLook();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    if (replaceImage(disabledImage_, image)) updateLook();
}

void MenuItemSprite::setNormalSpriteFrame(SpriteFrame* frame)
{
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemSprite::setSelectedSpriteFrame(SpriteFrame* frame)
{
    // Each call makes a new sprite, so setting the same frame twice still replaces the image.
    setSelectedImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

void MenuItemSprite::setDisabledSpriteFrame(SpriteFrame* frame)
{
    setDisabledImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

Node* MenuItemSprite::getShownImage() const
{
    // Tested before the selection, so an item that is both disabled and selected shows its
    // disabled image.
    if (!isEnabled()) {
        if (disabledImage_) return disabledImage_;
        if (selectedImage_) return selectedImage_;
        return normalImage_;
    }
    if (isSelected() && selectedImage_) return selectedImage_;
    return normalImage_;
}

void MenuItemSprite::updateLook()
{
    Node* shown = getShownImage();
    // The slots hold different nodes, as replaceImage refuses one that already has a parent, so
    // one match means one visible image.
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

// MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, MenuItemCallback callback)
{
    Sprite* normalImage = Sprite::create(normalFile);
    if (!normalImage) return nullptr;
    Sprite* selectedImage = nullptr;
    // The assignment runs only for a non-empty name, so a null after it means a failed load, not
    // an image left out.
    if (!selectedFile.empty() && !(selectedImage = Sprite::create(selectedFile))) return nullptr;
    Sprite* disabledImage = nullptr;
    if (!disabledFile.empty() && !(disabledImage = Sprite::create(disabledFile))) return nullptr;
    return initAutoreleased<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithNodes(normalImage, selectedImage, disabledImage, std::move(callback));
    });
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuItemCallback callback)
{
    return create(normalFile, selectedFile, {}, std::move(callback));
}

// MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, MenuItemCallback callback)
{
    return initAutoreleased<MenuItemLabel>(
        [&](MenuItemLabel& item) { return item.initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, MenuItemCallback callback)
{
    if (!label || !initWithCallback(std::move(callback))) return false;
    setLabel(label);
    // setLabel returns nothing, so a label it refused shows only as label_ still differing from
    // the argument.
    return label_ == label;
}

void MenuItemLabel::setLabel(Node* label)
{
    // The current label has a parent, so it must be let go here or it would be logged as refused.
    if (!label || label == label_) return;
    if (label->getParent()) {
        logDiagnostic("MenuItemLabel: a " + nodeClassName(*label) + " that has a parent cannot be a label");
        return;
    }
    if (label_) {
        // The old label may live on elsewhere, so it leaves with its own colour and not the
        // disabled one.
        if (showsDisabled_) label_->setColor(enabledColor_);
        removeChild(label_, true);
    }
    label_ = label;
    // The new label still has its own colour. On a disabled item this makes updateLook see a
    // difference, save that colour and apply the disabled one; with the flag left true it would
    // return early and the label would look enabled.
    showsDisabled_ = false;
    placeAtOrigin(*label);
    addChild(label);
    setContentSize(label->getContentSize());
    updateLook();
}

void MenuItemLabel::setString(const std::string& text)
{
    // Also null when there is no label at all, so both cases change nothing.
    auto* label = dynamic_cast<Label*>(label_);
    if (!label) return;
    label->setString(text);
    // The menu hit-tests by content size, so it must follow the new text.
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setDisabledColor(Color3B color)
{
    disabledColor_ = color;
    // While the item is enabled the colour is only stored, and updateLook applies it at the next
    // disabling.
    if (showsDisabled_ && label_) label_->setColor(color);
}

void MenuItemLabel::updateLook()
{
    if (!label_) return;
    const bool disabled = !isEnabled();
    // Selection changes come here too, so the colour must be saved only on a real switch. A white
    // label on a disabled item has white in enabledColor_ and shows 126, 126, 126; saving again on
    // selected() would store the grey, and enabling would not bring the white back.
    if (disabled == showsDisabled_) return;
    if (disabled) {
        enabledColor_ = label_->getColor();
        label_->setColor(disabledColor_);
    } else {
        // A colour set directly on the label while the item was disabled is overwritten here.
        label_->setColor(enabledColor_);
    }
    showsDisabled_ = disabled;
}

// MenuItemFont

MenuItemFont* MenuItemFont::create(const std::string& text, MenuItemCallback callback)
{
    Label* label = Label::create(text, defaultFontName(), defaultFontSize());
    if (!label) return nullptr;
    return initAutoreleased<MenuItemFont>(
        [&](MenuItemFont& item) { return item.initWithLabel(label, std::move(callback)); });
}

void MenuItemFont::setFontName(const std::string& name)
{
    defaultFontName() = name;
}

// The reference is to the live default, so one that is held reads the new name after setFontName.
const std::string& MenuItemFont::getFontName()
{
    return defaultFontName();
}

void MenuItemFont::setFontSize(double size)
{
    defaultFontSize() = size;
}

double MenuItemFont::getFontSize()
{
    return defaultFontSize();
}

void MenuItemFont::setFontNameObj(const std::string& name)
{
    // setLabel may have put in a node that is not a Label; the font then stays unchanged. The
    // default for new items is not touched.
    if (auto* label = dynamic_cast<Label*>(getLabel())) {
        label->setFontName(name);
        setContentSize(label->getContentSize());
    }
}

void MenuItemFont::setFontSizeObj(double size)
{
    // As with the name, the content size is read again after the change, because the label's
    // extent depends on the font size.
    if (auto* label = dynamic_cast<Label*>(getLabel())) {
        label->setFontSize(size);
        setContentSize(label->getContentSize());
    }
}

} // namespace engine
