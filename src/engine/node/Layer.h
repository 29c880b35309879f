// Layers: full-screen containers that take input, plain or filled with colour.
#pragma once

#include "engine/input/InputRegistration.h"
#include "engine/input/Touch.h"
#include "engine/node/Node.h"
#include "engine/render/BlendFunc.h"

namespace engine {

/// Touch modes of a layer's registration with the touch dispatcher.
enum class TouchMode { OneByOne, AllAtOnce };

/// A layer covers the design area and places its corner at its position.
///
/// It is a targeted touch delegate and a keypad delegate. While it runs, a
/// touch-enabled layer is registered with the touch dispatcher at its priority
/// and swallow flag, and a keypad-enabled one with the keypad dispatcher; it
/// registers on enter (before its children, so a child at the same priority is
/// asked first) and unregisters on exit. On a layer that is not running the
/// setters only record the wish. By default a layer declines every touch.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { touch_.setEnabled(enabled); }
    bool isTouchEnabled() const { return touch_.isEnabled(); }
    /// Re-registers a registered layer at once.
    virtual void setTouchPriority(int priority) { touch_.setPriority(priority); }
    int getTouchPriority() const { return touch_.getPriority(); }
    /// Re-registers a registered layer at once.
    virtual void setSwallowsTouches(bool swallows) { touch_.setSwallowsTouches(swallows); }
    bool isSwallowsTouches() const { return touch_.isSwallowsTouches(); }
    /// Registers or unregisters at once while running; otherwise records the wish.
    virtual void setKeypadEnabled(bool enabled) { keypad_.setEnabled(enabled); }
    bool isKeypadEnabled() const { return keypad_.isEnabled(); }

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(Touch* /*touch*/) override { return false; }

private:
    TouchRegistration touch_{this, touch_priority::kDefault, true};
    KeypadRegistration keypad_{this};
};

/// A layer filled with one colour; its opacity is the colour's alpha.
///
/// Only a layer given a colour (`create(colour...)`, `initWithColor`) is
/// filled; one set up with the plain `init()` is a transparent container, as
/// the game's table layers are, whatever colour and opacity it reports.
class LayerColor : public Layer {
public:
    /// A layer of the colour over the whole design area.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, double width, double height);
    bool initWithColor(Color4B color, double width, double height);

    Color4B getColor4B() const;
    void changeWidth(double width) { setContentSize(Size{width, getContentSize().height}); }
    void changeHeight(double height) { setContentSize(Size{getContentSize().width, height}); }
    std::string dumpAttributes() const override;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    /// True for a layer given a colour, which draws its fill.
    bool isFilled() const { return filled_; }
    /// Fills the content rectangle in the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& toPixels) const override;

protected:
    /// The colour of a corner of the content rectangle (the same for all four here).
    virtual Color4B cornerColor(Point local) const;

private:
    BlendFunc blend_ = blend::kAlpha;
    bool filled_ = false;
};

/// A layer filled with a two-colour gradient along a direction (top to bottom
/// by default).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(Color4B start, Color4B end);
    static LayerGradient* create(Color4B start, Color4B end, Point direction);
    bool initWithColors(Color4B start, Color4B end, Point direction);

    Color4B getStartColor() const { return start_; }
    Color4B getEndColor() const { return end_; }
    Point getVector() const { return direction_; }
    void setVector(Point direction) { direction_ = direction; }
    /// The colour at a point of the layer's own space.
    Color4B colorAt(Point local) const;

protected:
    /// The gradient's colour there, its alpha scaled by the opacity that
    /// cascades from the parents.
    Color4B cornerColor(Point local) const override;

private:
    Color4B start_;
    Color4B end_;
    Point direction_{0, -1};
};

} // namespace engine
