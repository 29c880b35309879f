/*
 * Draws message boxes as a node tree set as the director's overlay, one box at a time. `show`
 * queues a box and displays it at once if none is up; `dismiss` drops the current one and moves on
 * to the next in the queue. `shown_` is non-null exactly while a box is displayed, and both the
 * queueing and the destructor rely on that.
 */
#include "host/desktop/MessageBoxOverlay.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/render/Label.h"

#include <algorithm>

namespace desktop {
namespace {

/// The panel's share of the visible width and height.
constexpr double kPanelWidthShare = 0.6;
constexpr double kPanelHeightShare = 0.5;
constexpr double kMargin = 10;
constexpr double kTitleSize = 14;
constexpr double kTextSize = 11;
constexpr double kButtonSize = 12;
constexpr const char* kFont = "Helvetica";
constexpr const char* kBoldFont = "Helvetica-Bold";

engine::Label* line(const std::string& text, const char* font, double size, double width)
{
    engine::Label* label =
        engine::Label::create(text, font, size, engine::Size{width, 0}, engine::TextHAlignment::Center);
    label->setColor(engine::Color3B{30, 30, 30});
    return label;
}

/// The box in design points, over the visible part of the design area.
engine::Node* boxTree(const std::string& text, const std::string& title, const std::string& button)
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();
    engine::Node* root = engine::Node::create();

    engine::LayerColor* dim =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 140}, visible.width, visible.height);
    dim->setPosition(origin);
    root->addChild(dim);

    const double width = visible.width * kPanelWidthShare;
    const double height = visible.height * kPanelHeightShare;
    // Half of the unused space goes on each side. With 480 x 320 visible from (0, 0), the panel is
    // 288 x 160 and its corner is (96, 80).
    const engine::Point corner{origin.x + (visible.width - width) / 2,
                               origin.y + (visible.height - height) / 2};
    engine::LayerColor* panel =
        engine::LayerColor::create(engine::Color4B{240, 236, 224, 255}, width, height);
    panel->setPosition(corner);
    root->addChild(panel);

    // Clamped because a panel narrower than both margins would give a negative width: 18 - 20
    // becomes 0.
    const double textWidth = std::max(0.0, width - 2 * kMargin);
    const double centreX = corner.x + width / 2;
    engine::Label* heading = line(title, kBoldFont, kTitleSize, textWidth);
    // Rows are placed from the panel's edges by margin plus half the font size. For a corner at y
    // 80 and height 160, the title lands at 223, the text at 160 and the button's word at 96.
    heading->setPosition(centreX, corner.y + height - kMargin - kTitleSize / 2);
    root->addChild(heading);
    engine::Label* body = line(text, kFont, kTextSize, textWidth);
    body->setPosition(centreX, corner.y + height / 2);
    root->addChild(body);
    engine::Label* word = line(button.empty() ? "OK" : button, kBoldFont, kButtonSize, textWidth);
    word->setPosition(centreX, corner.y + kMargin + kButtonSize / 2);
    root->addChild(word);
    return root;
}

} // namespace

MessageBoxOverlay::MessageBoxOverlay() = default;

MessageBoxOverlay::~MessageBoxOverlay()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    // The overlay is cleared only if it is still this object's tree, so one set by other code
    // stays. `getInstanceIfExists` keeps the destructor from bringing up a director during
    // shutdown.
    if (director && shown_ && director->getOverlay() == shown_.get()) director->setOverlay(nullptr);
}

void MessageBoxOverlay::show(const std::string& text, const std::string& title, const std::string& button)
{
    waiting_.push_back({text, title, button});
    if (!shown_) showNext();
}

void MessageBoxOverlay::dismiss()
{
    // Must come before `showNext`, whose empty-queue branch clears the director's overlay but
    // leaves `shown_` alone; otherwise `isShowing` would stay true after the last box.
    shown_ = nullptr;
    showNext();
}

void MessageBoxOverlay::showNext()
{
    engine::Director* director = engine::Director::getInstance();
    if (waiting_.empty()) {
        director->setOverlay(nullptr);
        return;
    }
    // Taken out before `pop_front`, which destroys the queue's element.
    const Box box = std::move(waiting_.front());
    waiting_.pop_front();
    shown_ = boxTree(box.text, box.title, box.button);
    director->setOverlay(shown_.get());
}

} // namespace desktop
