// The shop. Stand-in until the shop's screens are built.
#pragma once

#include "engine/node/Layer.h"

#include <string>

/// How the shop opens: for the user (1) or as a gift shop for another player (2).
using ShopOpenType = int;

/// The shop as the scenes open it.
class ShopLayer : public engine::Layer {
public:
    /// A new autoreleased shop of `type`, for the account `sendID`, listing the items of `filter`.
    static ShopLayer* create(ShopOpenType type, std::string sendID, std::string filter);
};
