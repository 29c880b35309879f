#include "core/BackKeyRouter.h"

#include "engine/node/Layer.h"

#include <algorithm>

void BackKeyRouter::addBackKeyEnableLayer(engine::Layer* layer, bool add)
{
    if (!accepting_ || !layer) return;
    if (add) {
        layers_.emplace_back(layer);
    } else {
        auto it = std::find(layers_.begin(), layers_.end(), layer);
        if (it == layers_.end()) return;
        // Keep the layer alive until its keypad state is settled below.
        engine::RefPtr<engine::Layer> leaving = *it;
        layers_.erase(it);
    }
    sceneBack_ = layers_.empty();
    if (sceneBack_) return;
    // A layer's setter may call back here (a dialog that closes when it loses
    // the key); walk a copy so such a change cannot move the list under us.
    const std::vector<engine::RefPtr<engine::Layer>> listed = layers_;
    for (std::size_t i = 0; i < listed.size(); ++i)
        listed[i]->setKeypadEnabled(i + 1 == listed.size());
}

void BackKeyRouter::clear()
{
    std::vector<engine::RefPtr<engine::Layer>> released;
    released.swap(layers_);
    sceneBack_ = true;
}

std::vector<engine::Layer*> BackKeyRouter::getLayers() const
{
    std::vector<engine::Layer*> layers;
    layers.reserve(layers_.size());
    for (const auto& layer : layers_)
        layers.push_back(layer.get());
    return layers;
}

void BackKeyRouter::enter()
{
    keypad_.enter();
    keypad_.setEnabled(true);
}

void BackKeyRouter::exit()
{
    keypad_.setEnabled(false);
    keypad_.exit();
}
