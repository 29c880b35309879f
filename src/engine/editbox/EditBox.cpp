// The edit box: text, placeholder and password display, the tap that begins editing, and scripted input.
#include "engine/editbox/EditBox.h"

#include "engine/render/DumpText.h"
#include "engine/render/Label.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// The one box being edited: there is one keyboard.
EditBox* g_editingBox = nullptr;

/// Code points in UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t codePointCount(const std::string& text)
{
    // Continuation bytes have the top bits 10, so masking with 0xC0 gives 0x80. The two bytes C3
    // A9 count as one code point.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

EditBox* EditBox::create(Size size, Node* normalBackground, Node* pressedBackground, Node* disabledBackground)
{
    auto* box = makeAutoreleased<EditBox>();
    return box->initWithSizeAndBackground(size, normalBackground, pressedBackground, disabledBackground)
               ? box
               : nullptr;
}

EditBox::EditBox()
{
    setAnchorPoint(Point{0.5, 0.5});
    // Records only the wish; the dispatcher hears of the box once onEnter calls touch_.enter().
    touch_.setEnabled(true);
}

EditBox::~EditBox()
{
    // A box destroyed while editing must not stay behind as the global editing box, which
    // beginEditing on another box would call.
    if (g_editingBox == this) g_editingBox = nullptr;
}

bool EditBox::initWithSizeAndBackground(Size size, Node* normalBackground, Node* pressedBackground,
                                        Node* disabledBackground)
{
    if (!normalBackground) return false;
    normal_ = normalBackground;
    pressedBackground_ = pressedBackground;
    disabled_ = disabledBackground;
    // Backgrounds go to order -1 and the label to 1, so the text is drawn over whichever
    // background is visible.
    for (Node* background : {normal_.get(), pressedBackground_.get(), disabled_.get()}) {
        if (background) addChild(background, -1);
    }
    label_ = Label::create("", fontName_, fontSize_);
    label_->setAnchorPoint(Point{0, 0.5});
    addChild(label_, 1);
    setContentSize(size);
    refreshLabel();
    refreshBackgrounds();
    return true;
}

void EditBox::setContentSize(Size size)
{
    // The order of the arguments matters: std::max(0.0, NaN) gives 0, so NaN is clamped like a
    // negative size.
    Node::setContentSize(Size{std::max(0.0, size.width), std::max(0.0, size.height)});
    layoutChildren();
}

void EditBox::layoutChildren()
{
    const Size size = Node::getContentSize();
    for (Node* background : {normal_.get(), pressedBackground_.get(), disabled_.get()}) {
        if (!background) continue;
        background->setContentSize(size);
        background->setAnchorPoint(Point{0.5, 0.5});
        background->setPosition(Point{size.width / 2, size.height / 2});
    }
    // With the label's anchor at (0, 0.5) this is its left edge and vertical middle, so longer
    // text grows to the right. The label is null until init has made it.
    if (label_) label_->setPosition(Point{kTextInset, size.height / 2});
}

void EditBox::setText(const std::string& text)
{
    text_ = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, double size)
{
    fontName_ = name;
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name)
{
    setFont(name, fontSize_);
}

void EditBox::setFontSize(double size)
{
    setFont(fontName_, size);
}

void EditBox::setFontColor(Color3B color)
{
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& name, double size)
{
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(Color3B color)
{
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setInputFlag(EditBoxInputFlag flag)
{
    inputFlag_ = flag;
    refreshLabel();
}

std::string EditBox::getDisplayedText() const
{
    if (text_.empty()) return placeholder_;
    if (inputFlag_ != EditBoxInputFlag::Password) return text_;
    std::string bullets;
    const std::size_t count = codePointCount(text_);
    // The bullet takes three bytes in UTF-8.
    bullets.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i)
        bullets += kPasswordBullet;
    return bullets;
}

void EditBox::refreshLabel()
{
    if (!label_) return;
    const bool placeholder = isShowingPlaceholder();
    // The placeholder takes the text's font unless it was given its own.
    const std::string& font = placeholder && !placeholderFontName_.empty() ? placeholderFontName_ : fontName_;
    // The size follows the same test as the font name: a placeholder size set with an empty name
    // has no effect, and the text's size is used.
    const double size = placeholder && !placeholderFontName_.empty() ? placeholderFontSize_ : fontSize_;
    if (label_->getFontName() != font) label_->setFontName(font);
    if (label_->getFontSize() != size) label_->setFontSize(size);
    label_->setString(getDisplayedText());
    label_->setColor(placeholder ? placeholderColor_ : fontColor_);
}

void EditBox::refreshBackgrounds()
{
    // The normal background is the fallback: a disabled or pressed box without a background for
    // that state keeps showing it. Exactly one is visible at a time.
    Node* shown = normal_.get();
    if (!enabled_ && disabled_) {
        shown = disabled_.get();
    } else if (enabled_ && pressed_ && pressedBackground_) {
        shown = pressedBackground_.get();
    }
    for (Node* background : {normal_.get(), pressedBackground_.get(), disabled_.get()}) {
        if (background) background->setVisible(background == shown);
    }
}

void EditBox::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled_) {
        // By now enabled_ is false, so a delegate that calls beginEditing from its did-end call is
        // refused. Dropping the tracked touch makes the rest of that gesture ignored.
        setPressed(false);
        tracked_.reset();
        endEditing();
    }
    refreshBackgrounds();
}

void EditBox::setPressed(bool pressed)
{
    // Repeated calls must stop here, since a second press would save the enlarged scale as the
    // original. From scale 2 a press gives 2.2 and the release returns to 2.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (zoomOnTouchDown_) {
        if (pressed_) {
            scaleBeforeZoom_ = getScale();
            setScale(scaleBeforeZoom_ * kZoomScale);
        } else {
            setScale(scaleBeforeZoom_);
        }
    }
    refreshBackgrounds();
}

bool EditBox::beginEditing()
{
    if (!enabled_) return false;
    if (editing_) return true;
    // The other box's delegate hears did-end before this one's hears did-begin. The state is set
    // before the delegate call, so inside it isEditing and getEditingBox already name this box.
    if (g_editingBox) g_editingBox->endEditing();
    editing_ = true;
    g_editingBox = this;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    return true;
}

// Shared by typing and replacing, which tell the delegate; setText bypasses it and stays silent.
// Taking the text by value keeps it valid even when the caller passes a reference to text_ itself.
void EditBox::changeText(std::string text)
{
    text_ = std::move(text);
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::typeText(const std::string& text)
{
    if (!editing_) return;
    changeText(text_ + text);
}

void EditBox::replaceText(const std::string& text)
{
    if (!editing_) return;
    changeText(text);
}

void EditBox::pressReturn()
{
    if (!editing_) return;
    // Keeps the box alive if the delegate drops the last other reference during the return call.
    // Should the delegate end the editing itself, endEditing below finds editing_ false and sends
    // no second did-end.
    RefPtr<EditBox> hold(this);
    if (delegate_) delegate_->editBoxReturn(this);
    endEditing();
}

void EditBox::endEditing()
{
    if (!editing_) return;
    // The state is cleared before the delegate hears of it, so a nested endEditing does nothing
    // and the delegate may begin editing again.
    stopEditing();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::stopEditing()
{
    editing_ = false;
    if (g_editingBox == this) g_editingBox = nullptr;
}

EditBox* EditBox::getEditingBox()
{
    return g_editingBox;
}

void EditBox::onEnter()
{
    touch_.enter();
    Node::onEnter();
}

void EditBox::onExit()
{
    // Once unregistered, the box can't count on an end or cancel for the finger it tracks, so the
    // touch is dropped and the zoom undone here. Editing stops through stopEditing, which bypasses
    // the delegate.
    touch_.exit();
    tracked_.reset();
    setPressed(false);
    if (editing_) stopEditing();
    Node::onExit();
}

bool EditBox::containsWorldPoint(Point world) const
{
    // The test runs in the box's own space, so its scale, including the zoom, counts. A conversion
    // without a result means outside.
    const std::optional<Point> local = convertToNodeSpace(world);
    return local && Rect{Point{}, Node::getContentSize()}.containsPoint(*local);
}

bool EditBox::ccTouchBegan(Touch* touch)
{
    // One finger at a time: while a touch is tracked, a second one is declined.
    if (!touch || tracked_ || !enabled_ || !isVisibleInHierarchy()) return false;
    if (!containsWorldPoint(touch->getLocation())) return false;
    tracked_ = touch;
    setPressed(true);
    return true;
}

void EditBox::ccTouchMoved(Touch* touch)
{
    // The null test is needed because tracked_ is null too when no finger is down, and the two
    // would compare equal.
    if (!touch || touch != tracked_.get()) return;
    // Sliding off the box releases it and sliding back presses it again; the touch stays tracked
    // throughout.
    setPressed(containsWorldPoint(touch->getLocation()));
}

void EditBox::ccTouchEnded(Touch* touch)
{
    if (!touch || touch != tracked_.get()) return;
    // Beginning to edit calls delegates, which may release the box.
    RefPtr<EditBox> hold(this);
    tracked_.reset();
    // Inside the box as the finger sees it (grown, while pressed with zoom).
    const bool inside = containsWorldPoint(touch->getLocation());
    // Follows the inside test because it undoes the zoom. A box 100 wide at scale 1 reaches 55
    // from its centre while grown, so a finger at 53 still counts as a tap.
    setPressed(false);
    if (inside) beginEditing();
}

void EditBox::ccTouchCancelled(Touch* touch)
{
    if (!touch || touch != tracked_.get()) return;
    tracked_.reset();
    setPressed(false);
}

std::string EditBox::dumpAttributes() const
{
    // Dumps end up in logs, snapshots and bug reports: a password never does.
    const bool masked = inputFlag_ == EditBoxInputFlag::Password && !text_.empty();
    // An empty password box prints its empty text as usual, so a dump still tells empty from
    // filled.
    std::string out = "text=" + (masked ? std::string(kDumpedPasswordMask) : dumpQuoted(text_));
    if (!placeholder_.empty()) out += " placeholder=" + dumpQuoted(placeholder_);
    if (editing_) out += " editing";
    if (!enabled_) out += " disabled";
    return out;
}

} // namespace engine
