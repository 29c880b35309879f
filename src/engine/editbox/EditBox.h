// The edit box: a one-field text input over a background, driven by the platform keyboard or by script.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/InputRegistration.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"

#include <string>

namespace engine {

class EditBox;
class Label;

/// The kind of text the keyboard offers; the host's keyboard does the filtering.
enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };

/// How the keyboard treats the text (one at a time).
enum class EditBoxInputFlag {
    /// Nothing special.
    None,
    /// The text is shown as bullets and never remembered.
    Password,
    /// No predictive input, not remembered by the keyboard.
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAllCharacters,
};

/// The label of the keyboard's return key.
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

/// Hears an edit box's editing. Not retained; a delegate that goes away first
/// clears itself with `setDelegate(nullptr)`.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    /// The person changed the text; `text` is the whole new text.
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    /// The return key was pressed (editing then ends).
    virtual void editBoxReturn(EditBox* /*box*/) {}
};

/// A box of a fixed size with a background and a label that shows the text,
/// or the placeholder while the text is empty. A password box shows one
/// bullet (U+25CF) per character while `getText` gives the real text. There is
/// no maximum length.
///
/// Editing. A tap (a touch that begins and ends inside the box) on an enabled,
/// visible box begins editing, as `beginEditing()` does; the host's keyboard
/// then reports typing, which tests and the desktop host script with
/// `typeText` / `replaceText` (each one text-changed call), `pressReturn`
/// (return, then the end of editing) and `endEditing`. One box edits at a
/// time: beginning on another box ends the first. A box that leaves the scene
/// stops editing without telling its delegate (which may be going away with
/// it). `setText` by the program tells the delegate nothing.
///
/// Touches: registered while running at priority 0, swallowing; a panel may
/// forward touches to the public touch methods by hand. While a finger is
/// down on it the box shows its pressed background and, when zoom on touch
/// is on (the default), grows by kZoomScale.
///
/// The anchor is the centre. Backgrounds are any nodes (nine-slice sprites in
/// the game): each is given the box size as its content size and placed
/// centred behind the label.
class EditBox : public Node, public TouchDelegate {
public:
    /// The growth while pressed, with zoom on touch.
    static constexpr double kZoomScale = 1.1;
    /// The blank left of the text, in points.
    static constexpr double kTextInset = 5;
    /// The bullet a password box shows per character.
    static constexpr const char* kPasswordBullet = "\u25CF";
    /// What a node-tree dump prints for the text of a password box that holds
    /// one, whatever its length.
    static constexpr const char* kDumpedPasswordMask = "<hidden>";

    /// Null without a normal background.
    static EditBox* create(Size size, Node* normalBackground, Node* pressedBackground = nullptr,
                           Node* disabledBackground = nullptr);
    EditBox();
    ~EditBox() override;
    bool initWithSizeAndBackground(Size size, Node* normalBackground, Node* pressedBackground = nullptr,
                                   Node* disabledBackground = nullptr);

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFont(const std::string& name, double size);
    void setFontName(const std::string& name);
    void setFontSize(double size);
    const std::string& getFontName() const { return fontName_; }
    double getFontSize() const { return fontSize_; }
    void setFontColor(Color3B color);
    Color3B getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& name, double size);
    void setPlaceholderFontColor(Color3B color);
    Color3B getPlaceholderFontColor() const { return placeholderColor_; }

    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    /// A disabled box shows its disabled background, declines taps and cannot
    /// begin editing; disabling a box that edits ends the editing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    /// Registration with the touch dispatcher while running (on by default).
    void setTouchEnabled(bool enabled) { touch_.setEnabled(enabled); }
    bool isTouchEnabled() const { return touch_.isEnabled(); }
    void setTouchPriority(int priority) { touch_.setPriority(priority); }
    int getTouchPriority() const { return touch_.getPriority(); }

    // Editing, as the keyboard reports it (and as tests and the desktop host script it).
    /// Starts editing (did-begin); false for a disabled box. Already editing: true, nothing heard.
    bool beginEditing();
    /// Appends text the person typed (text-changed). Ignored unless editing.
    void typeText(const std::string& text);
    /// Replaces the whole text (text-changed). Ignored unless editing.
    void replaceText(const std::string& text);
    /// The return key: return, then the end of editing. Ignored unless editing.
    void pressReturn();
    /// Ends editing (did-end). Ignored unless editing.
    void endEditing();
    bool isEditing() const { return editing_; }
    /// The box being edited, or null: where the desktop host sends typing.
    static EditBox* getEditingBox();

    /// What the label shows: the text (bullets for a password), or the placeholder.
    std::string getDisplayedText() const;
    bool isShowingPlaceholder() const { return text_.empty(); }
    Label* getLabel() const { return label_; }
    /// True while a finger is down on the box.
    bool isPressed() const { return pressed_; }
    Node* getBackground() const { return normal_.get(); }

    void setContentSize(Size size) override;

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    /// `text="..."` (the real text; `text=<hidden>` for a password box with a
    /// text), `placeholder="..."`, `editing`, `disabled`.
    std::string dumpAttributes() const override;

private:
    bool containsWorldPoint(Point world) const;
    void setPressed(bool pressed);
    void refreshLabel();
    void refreshBackgrounds();
    void layoutChildren();
    void stopEditing();
    void changeText(std::string text);

    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    double fontSize_ = 20;
    Color3B fontColor_ = colors::white;
    std::string placeholderFontName_;
    double placeholderFontSize_ = 20;
    Color3B placeholderColor_{128, 128, 128};
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::None;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    bool enabled_ = true;
    bool zoomOnTouchDown_ = true;
    bool editing_ = false;
    bool pressed_ = false;
    double scaleBeforeZoom_ = 1;
    EditBoxDelegate* delegate_ = nullptr;
    TouchRegistration touch_{this, touch_priority::kDefault, true};
    RefPtr<Touch> tracked_;

    RefPtr<Node> normal_;
    RefPtr<Node> pressedBackground_;
    RefPtr<Node> disabled_;
    Label* label_ = nullptr;
};

} // namespace engine
