// Chat lines over the seats. Stand-in until the table chat is built.
#pragma once

#include "engine/node/Layer.h"

#include <string>

/// The table's chat layer, with the one operation the command engine calls.
class GameMessageLayer : public engine::Layer {
public:
    /// A new autoreleased layer, or null when initialisation fails.
    static GameMessageLayer* create();

    /// Shows one chat line said by `seat`.
    void showMessage(const std::string& message, int seat);
};
