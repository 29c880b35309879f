// Menu items: a tappable node with a callback, shown as images, a label or a text.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Node.h"

#include <functional>
#include <string>
#include <utility>

namespace engine {

class MenuItem;
class SpriteFrame;

/// Called when an item is activated (the finger lifts on it), with the item.
using MenuItemCallback = std::function<void(MenuItem* sender)>;

/// An item of a menu. The menu hit-tests it by its bounding box in the
/// menu's space (its content size, placed by position, anchor and scale) and
/// drives `selected`, `unselected` and `activate`. The anchor is the centre;
/// colour and opacity cascade to its images.
class MenuItem : public Node {
public:
    static MenuItem* create(MenuItemCallback callback = {});
    MenuItem();
    bool initWithCallback(MenuItemCallback callback);

    void setCallback(MenuItemCallback callback) { callback_ = std::move(callback); }
    /// Runs the callback when the item is enabled. The item stays alive for
    /// the whole call, even when the callback removes it.
    virtual void activate();
    /// The finger is on the item.
    virtual void selected();
    /// The finger left the item, or lifted, or the touch was cancelled.
    virtual void unselected();
    bool isSelected() const { return selected_; }
    /// A disabled item takes no touches and its activation does nothing.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// `disabled` and `selected` when they hold.
    std::string dumpAttributes() const override;

protected:
    /// Called when the enabled or selected state changed; subclasses show the matching look.
    virtual void updateLook() {}

private:
    MenuItemCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// An item drawn by nodes: a normal image, and optionally a selected and a
/// disabled one (any nodes; sprites as a rule). Exactly one image shows:
/// - disabled: the disabled image, or the selected image when there is no
///   disabled one (a chosen tab is disabled so it shows its selected look),
///   or the normal image;
/// - selected: the selected image, or the normal image;
/// - otherwise the normal image.
/// The images are children placed with their lower-left corner at the item's
/// origin (anchor (0, 0), position (0, 0)); the item's content size is the
/// normal image's. Images can be replaced at run time.
class MenuItemSprite : public MenuItem {
public:
    /// Null when there is no normal image.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  MenuItemCallback callback = {});
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, MenuItemCallback callback);
    bool initWithNodes(Node* normalImage, Node* selectedImage, Node* disabledImage,
                       MenuItemCallback callback);

    /// Null is ignored (an item always has a normal image).
    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    /// Null removes the image.
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selectedImage_; }
    /// Null removes the image.
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabledImage_; }
    /// The image that shows now.
    Node* getShownImage() const;

    /// The same with a new sprite of the frame (null is ignored, or removes
    /// the selected or disabled image).
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    void updateLook() override;

private:
    /// Puts `image` in the place of `slot`; false (with one diagnostic line)
    /// when the image already belongs to another parent.
    bool replaceImage(Node*& slot, Node* image);

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

/// An item of sprites made from image files (through the texture cache).
class MenuItemImage : public MenuItemSprite {
public:
    /// Empty names leave out the selected or disabled image. Null (with the
    /// texture cache's one diagnostic line) when a named file cannot be loaded.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = {}, MenuItemCallback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuItemCallback callback);
};

/// An item drawn by a label (or any node). A disabled item shows its label in
/// the disabled colour and gets the label's own colour back when enabled.
/// The label is a child placed with its lower-left corner at the item's
/// origin; the item's content size is the label's.
class MenuItemLabel : public MenuItem {
public:
    static constexpr Color3B kDefaultDisabledColor{126, 126, 126};

    /// Null when there is no label.
    static MenuItemLabel* create(Node* label, MenuItemCallback callback = {});
    bool initWithLabel(Node* label, MenuItemCallback callback);

    /// Null is ignored.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    /// Sets the text when the label is a `Label`, and follows its new size.
    void setString(const std::string& text);
    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }

protected:
    void updateLook() override;

private:
    Node* label_ = nullptr;
    Color3B disabledColor_ = kDefaultDisabledColor;
    /// The label's own colour while the item shows the disabled one.
    Color3B enabledColor_ = colors::white;
    bool showsDisabled_ = false;
};

/// A label item made from a text in the default font of menu items.
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, MenuItemCallback callback = {});

    /// The font of items created from now on (default "Sans", 32).
    static void setFontName(const std::string& name);
    static const std::string& getFontName();
    static void setFontSize(double size);
    static double getFontSize();

    /// Changes this item's font.
    void setFontNameObj(const std::string& name);
    void setFontSizeObj(double size);
};

} // namespace engine
