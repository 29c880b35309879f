// The two-node container.
#include "toolkit/MvNode.h"

using engine::Node;
using engine::Point;
using engine::Size;

// Stacks two nodes at the centre of the first one's size, inside a container that passes its
// colour and opacity on.
MvNode* MvNode::createWithTwoNode(Node* first, Node* second)
{
    auto* node = new MvNode();
    if (!node->initWithTwoNode(first, second)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

MvNode::MvNode()
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

bool MvNode::initWithTwoNode(Node* first, Node* second)
{
    const Size size = first ? first->getContentSize() : Size{};
    setContentSize(size);
    const Point centre{size.width / 2, size.height / 2};
    for (Node* each : {first, second}) {
        // A node that already has a parent is skipped before its position changes; this also
        // catches the same node passed twice.
        if (!each || each->getParent()) continue;
        each->setPosition(centre);
        addChild(each);
    }
    return true;
}
