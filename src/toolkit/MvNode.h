// The two-node container: two nodes stacked at one centre, taking colour and opacity together.
#pragma once

#include "engine/node/Node.h"

/// A container whose colour and opacity cascade to its children.
///
/// `createWithTwoNode(first, second)`: the content size is the first node's
/// (zero without a first node); each given node is placed at the centre of
/// that size and added, the first below the second (same z-order, added
/// first).
///
/// Results for awkward input: a null node is skipped; a node that already has
/// a parent is placed but not added (the engine's `addChild` refuses it), and
/// so is the second when it is the same node as the first.
class MvNode : public engine::Node {
public:
    static MvNode* createWithTwoNode(engine::Node* first, engine::Node* second);

    MvNode();
    bool initWithTwoNode(engine::Node* first, engine::Node* second);
};
