// The "Sit" buttons over empty seats while the user watches, and the sit-down request.
#pragma once

#include "engine/node/Layer.h"

class SitBtnLayer;

/// Scaffold: the seats work fills in the bodies.
class SitsLayer : public engine::LayerColor {
public:
    static SitsLayer* create()
    {
        auto* layer = engine::makeAutoreleased<SitsLayer>();
        return layer->init() ? layer : nullptr;
    }
    /// The live instance, or null.
    static SitsLayer* sitsLayer() { return instance_; }

    SitsLayer() = default;
    ~SitsLayer() override
    {
        if (instance_ == this) instance_ = nullptr;
    }
    SitsLayer(const SitsLayer&) = delete;
    SitsLayer& operator=(const SitsLayer&) = delete;

    bool init() override
    {
        if (!engine::LayerColor::init()) return false;
        instance_ = this;
        return true;
    }

    SitBtnLayer* getSitByPos(int /*seat*/) const { return nullptr; }
    void receiveSitDown(int /*seat*/) {}
    void setAllSitVisible(bool /*visible*/) {}
    void sitProcess() { setAllSitVisible(false); }
    void checkStand(bool /*haveMe*/) {}
    void openSitLock(engine::RefCounted* /*object*/) {}
    bool getSitLock() const { return false; }

private:
    static inline SitsLayer* instance_ = nullptr;
};
