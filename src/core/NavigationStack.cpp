/*
 * Slides screens in and out as clipped containers on one scene and tells them when they appear and
 * disappear. Pushes and pops share `ready_`: it is cleared when a change starts and set again by
 * `pushDone` or `popDone` at the end of the slide, or at once when nothing will move. A push adds
 * its container to the list immediately, whereas a pop removes containers only in `popDone`, so
 * the list still counts the leaving screens while they slide out.
 */
#include "core/NavigationStack.h"

#include "core/LayerPushProtocol.h"
#include "core/LayerPushScene.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/render/ClippingNode.h"

using engine::Director;
using engine::Layer;
using engine::Node;
using engine::Point;
using engine::RefPtr;
using engine::Size;

namespace {

/// Calls `callback` on every child of `container` that is a stacked screen.
/// The children are held for the walk, so a callback may rearrange them.
void tellScreens(Node* container, void (LayerPushProtocol::*callback)())
{
    if (!container) return;
    std::vector<RefPtr<Node>> children(container->getChildren().begin(), container->getChildren().end());
    for (const RefPtr<Node>& child : children) {
        // Children that do not implement the protocol are skipped.
        if (auto* screen = dynamic_cast<LayerPushProtocol*>(child.get())) (screen->*callback)();
    }
}

engine::FiniteTimeAction* slideTo(Point position, bool animated)
{
    // Zero seconds still yields a real action, so callers can chain their completion call the same
    // way for both cases.
    const double seconds = animated ? NavigationStack::kSlideSeconds : 0;
    return engine::EaseInOut::create(engine::MoveTo::create(seconds, position), NavigationStack::kEaseRate);
}

} // namespace

NavigationStack::~NavigationStack()
{
    // The slides call back into this object; none may outlive it.
    if (!Director::getInstanceIfExists()) return;
    // The scene may keep these containers as children after the vector lets go of them, so their
    // actions are stopped explicitly.
    for (const RefPtr<Node>& container : containers_)
        container->stopAllActions();
}

Node* NavigationStack::makeContainer(Point position) const
{
    const Size visible = Director::getInstance()->getVisibleSize();
    // The stencil covers the container's whole area, in its own space.
    engine::ClippingNode* container =
        engine::ClippingNode::create(engine::Rect{0, 0, visible.width, visible.height});
    container->setContentSize(visible);
    container->setAnchorPoint(Point{0, 0});
    container->setPosition(position);
    return container;
}

void NavigationStack::createRoot(Layer* root)
{
    if (!containers_.empty() || !scene_) return;
    Node* container = makeContainer(Director::getInstance()->getVisibleOrigin());
    // A null root still gets an empty container, which then counts as the bottom of the stack.
    if (root) container->addChild(root);
    scene_->addChild(container);
    containers_.emplace_back(container);
}

Node* NavigationStack::getContainer(std::size_t index) const
{
    return index < containers_.size() ? containers_[index].get() : nullptr;
}

void NavigationStack::pushLayer(Layer* layer, bool force, bool animated)
{
    if (!force && !ready_) return;
    ready_ = false;
    if (!layer || !scene_) {
        // Nothing to slide in, so no slide will give the flag back.
        ready_ = true;
        return;
    }

    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Point origin = director->getVisibleOrigin();

    // Read before the new container is appended; afterwards `getTop` would return the new one.
    RefPtr<Node> previous = getTop();
    // With origin 0 and a visible width of 960, the new container starts at x = 960 and ends at 0,
    // while the one below moves from 0 to -960.
    Node* container = makeContainer(Point{origin.x + visible.width, origin.y});
    container->addChild(layer);
    scene_->addChild(container);
    containers_.emplace_back(container);

    if (previous) {
        tellScreens(previous.get(), &LayerPushProtocol::viewWillDisappear);
        tellScreens(container, &LayerPushProtocol::viewWillAppear);
    }

    container->stopAllActions();
    auto* done = engine::CallFunc::create([this] { pushDone(); });
    // Just one of the two slides carries `done`, so a push queues a single `pushDone`. With
    // nothing below, the incoming container has to carry it.
    if (previous) {
        // Ends a slide still running on this container, so two moves do not compete for its
        // position.
        previous->stopAllActions();
        previous->runAction(
            engine::Sequence::create(slideTo(Point{origin.x - visible.width, origin.y}, animated), done));
        container->runAction(slideTo(origin, animated));
    } else {
        container->runAction(engine::Sequence::create(slideTo(origin, animated), done));
    }
}

void NavigationStack::pushDone()
{
    ready_ = true;
    // A screen pushed onto an empty stack got no `viewWill...` calls, and it gets no `viewDid...`
    // calls here either.
    if (containers_.size() < 2) return;
    RefPtr<Node> below = containers_[containers_.size() - 2];
    RefPtr<Node> top = containers_.back();
    tellScreens(below.get(), &LayerPushProtocol::viewDidDisappear);
    tellScreens(top.get(), &LayerPushProtocol::viewDidAppear);
    // Hiding waits for the end of the slide, since the screen is in view until it has moved out.
    below->setVisible(false);
}

void NavigationStack::pushByCode(PushLayer code, bool force, bool animated, const ScreenMaker& make)
{
    // With the root alone, a pop code falls through and is handed to `make` like any other code.
    if ((code == PushLayer::Pop || code == PushLayer::PopTwo) && containers_.size() > 1) {
        pop(code, force, animated);
        return;
    }
    if (!force && !ready_) return;
    // Cleared before `make` runs, so an unforced push or pop made from inside the maker is
    // dropped.
    ready_ = false;
    Layer* screen = make ? make(code) : nullptr;
    if (!screen) {
        ready_ = true;
        return;
    }
    // Force is required: `ready_` was cleared above, so an unforced call would return at once and
    // leave the stack blocked.
    pushLayer(screen, true, animated);
}

void NavigationStack::pop(PushLayer code, bool force, bool animated)
{
    if (!force && !ready_) return;
    ready_ = false;
    popCount_ = code == PushLayer::PopTwo ? 2 : 1;
    // Computed signed so that it can go below zero. Three containers and `PopTwo` give 3 - 1 - 2 =
    // 0, the root; two containers give -1, which is refused below.
    const std::ptrdiff_t revealedIndex = static_cast<std::ptrdiff_t>(containers_.size()) - 1 - popCount_;
    if (revealedIndex < 0) {
        // Two screens to close but only one above the root: nothing moves,
        // and nothing will give the flag back but this.
        ready_ = true;
        return;
    }
    RefPtr<Node> revealed = containers_[static_cast<std::size_t>(revealedIndex)];
    RefPtr<Node> top = containers_.back();

    tellScreens(top.get(), &LayerPushProtocol::viewWillDisappear);
    tellScreens(revealed.get(), &LayerPushProtocol::viewWillAppear);

    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Point origin = director->getVisibleOrigin();
    // `pushDone` hid this container, so it has to be shown before it slides back.
    revealed->setVisible(true);
    revealed->stopAllActions();
    // If a forced pop interrupts another pop of the same top, this drops the earlier `popDone`;
    // the one queued below then works with the newer `popCount_`.
    top->stopAllActions();
    revealed->runAction(slideTo(origin, animated));
    top->runAction(engine::Sequence::create(slideTo(Point{origin.x + visible.width, origin.y}, animated),
                                            engine::CallFunc::create([this] { popDone(); })));
}

void NavigationStack::popDone()
{
    ready_ = true;
    if (containers_.empty()) return;
    // Told before the removal, while the closing screen is still in its container and in the
    // scene.
    tellScreens(containers_.back().get(), &LayerPushProtocol::viewDidDisappear);
    // The root always stays.
    for (int removed = 0; removed < popCount_ && containers_.size() > 1; ++removed) {
        // The local reference keeps the container alive after `pop_back` until it has been taken
        // out of the scene.
        RefPtr<Node> leaving = containers_.back();
        containers_.pop_back();
        leaving->removeFromParentAndCleanup(true);
    }
    tellScreens(containers_.back().get(), &LayerPushProtocol::viewDidAppear);
}

void NavigationStack::routeBackKey(bool sceneBack, LayerPushScene& scene,
                                   const std::function<void()>& rootAction)
{
    if (!ready_ || !sceneBack) return;
    if (containers_.size() == 1) {
        if (rootAction) rootAction();
        return;
    }
    // Goes through the scene's virtual function instead of calling `pop` directly, so a scene can
    // apply its own handling first. Unforced, it is subject to the `ready_` check again.
    scene.pushToLayerByFlag(PushLayer::Pop, false, true);
}
