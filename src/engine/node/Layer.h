// Layers: full-screen containers that take input, plain or filled with colour.
#pragma once

#include "engine/node/Node.h"

namespace engine {

/// Touch modes of a layer's registration with the touch dispatcher.
enum class TouchMode { OneByOne, AllAtOnce };

/// A layer covers the design area and places its corner at its position. It
/// records whether it wants touches (with a priority and whether it swallows
/// them) and the back key; the dispatchers read those wishes.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    virtual void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

/// A layer filled with one colour; its opacity is the colour's alpha.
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

private:
    Color4B start_;
    Color4B end_;
    Point direction_{0, -1};
};

} // namespace engine
