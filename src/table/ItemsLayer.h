// Experience, level-up and item effects over the seats. Stand-in until the profile effects are built.
#pragma once

#include "engine/node/Layer.h"

/// The table's item-effect layer, with the operations the command engine calls.
class ItemsLayer : public engine::Layer {
public:
    /// A new autoreleased layer, or null when initialisation fails.
    static ItemsLayer* create();

    /// Clears every running effect (a table reset).
    void initItemLayer();
    /// Shows `exp` experience points gained over `seat`.
    void getExp(int seat, int exp);
    /// Shows the level-up effect over `seat`.
    void getLvUp(int seat);
};
