// The navigation stack of the login and lobby scenes: screens that slide in
// from the right over the ones below and slide back out when closed.
#pragma once

#include "core/PushLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
class Layer;
class Node;
} // namespace engine

class LayerPushScene;

/// A stack of clipping containers, bottom first, each of the visible size
/// with its corner at its position, clipping its one screen to its area.
///
/// The root container is made when the scene enters (`createRoot`), at the
/// visible origin. A push adds a container just off the right edge and slides
/// it in while the one below slides out to the left; a pop slides the top back
/// out to the right and brings back the one below (or, for `PopTwo`, the one
/// two below; the middle one goes without a word). Slides take 0.3 s with an
/// ease-in-out of rate 2, or no time when not animated; either way they end in
/// a later update, never inside the call.
///
/// While a slide runs the stack is not ready: a push or pop without `force` is
/// dropped. Screens that implement `LayerPushProtocol` hear `viewWill...` when
/// a slide starts and `viewDid...` when it ends. After a push the container
/// under the top is hidden; a pop shows it again before it slides back.
class NavigationStack {
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kEaseRate = 2;

    /// Makes the screen of a navigation code, or null when the code has none.
    using ScreenMaker = std::function<engine::Layer*(PushLayer code)>;

    /// `scene` receives the containers as children (not retained; the scene
    /// owns the stack).
    explicit NavigationStack(engine::Node* scene) : scene_(scene) {}
    ~NavigationStack();
    NavigationStack(const NavigationStack&) = delete;
    NavigationStack& operator=(const NavigationStack&) = delete;

    /// Adds the bottom container at the visible origin, holding `root`. Does
    /// nothing when the stack already has its root.
    void createRoot(engine::Layer* root);

    /// Opens a screen. Null opens nothing (and leaves the stack ready).
    void pushLayer(engine::Layer* layer, bool force, bool animated);
    /// Pops for `Pop` and `PopTwo` while more than the root is stacked;
    /// otherwise opens the code's screen from `make` (pushed with force).
    /// Without force nothing happens while a slide runs; a code that makes no
    /// screen leaves the stack ready.
    void pushByCode(PushLayer code, bool force, bool animated, const ScreenMaker& make);

    /// The back key of a stacked scene: ignored while a slide runs or a dialog
    /// claims the key (`sceneBack` false); on the root alone `rootAction`;
    /// otherwise the scene pops one screen (`pushToLayerByFlag(Pop, false, true)`).
    void routeBackKey(bool sceneBack, LayerPushScene& scene, const std::function<void()>& rootAction);

    bool isReady() const { return ready_; }
    /// How many containers the running pop removes (1 or 2).
    int getPopCount() const { return popCount_; }
    std::size_t size() const { return containers_.size(); }
    /// The container at `index` (0 is the root), or null.
    engine::Node* getContainer(std::size_t index) const;
    engine::Node* getTop() const { return containers_.empty() ? nullptr : containers_.back().get(); }

private:
    engine::Node* makeContainer(engine::Point position) const;
    void pop(PushLayer code, bool force, bool animated);
    void pushDone();
    void popDone();

    engine::Node* scene_;
    std::vector<engine::RefPtr<engine::Node>> containers_;
    bool ready_ = true;
    int popCount_ = 1;
};
