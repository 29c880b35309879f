// The registration screen of the login scene's navigation code 50 (a stand-in for now).
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// A stand-in: an empty screen that reports its creation until the
/// registration form is built in its place.
class RegisterLayer : public engine::Layer, public LayerPushProtocol {
public:
    static RegisterLayer* create();
};

/// The terms screen of navigation code 52 (a stand-in for now, like `RegisterLayer`).
class RegisterLicenceLayer : public engine::Layer, public LayerPushProtocol {
public:
    static RegisterLicenceLayer* create();
};
