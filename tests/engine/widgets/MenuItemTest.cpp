// Menu items: which image shows in which state, replacing images, activation, label and font items.
#include "engine/widgets/MenuItem.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include "WidgetFixture.h"

#include <string>
#include <vector>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::Label;
using engine::MenuItem;
using engine::MenuItemFont;
using engine::MenuItemImage;
using engine::MenuItemLabel;
using engine::MenuItemSprite;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;
using widget_test::WidgetFixture;

// Gives a new sprite on each call, since an item refuses an image that already has a parent.
Sprite* frameSprite(const char* name)
{
    return Sprite::createWithSpriteFrameName(name);
}

class MenuItems : public WidgetFixture {};

// --- The shown image ---

enum class Shows { Normal, Selected, Disabled };

struct LookCase {
    const char* name;
    bool hasSelected;
    bool hasDisabled;
    bool enabled;
    bool selected;
    Shows shows;
};

class MenuItemLook : public WidgetFixture, public ::testing::WithParamInterface<LookCase> {};

// A disabled item takes the disabled image, else the selected one, else the normal one. An enabled
// selected item takes the selected image, else the normal one, and passes over a disabled image
// even if there is one.
const LookCase lookCases[] = {
    {"IdleShowsNormal", true, true, true, false, Shows::Normal},
    {"SelectedShowsSelected", true, true, true, true, Shows::Selected},
    {"SelectedWithoutSelectedImageShowsNormal", false, true, true, true, Shows::Normal},
    {"DisabledShowsDisabled", true, true, false, false, Shows::Disabled},
    {"DisabledWithoutDisabledImageShowsSelected", true, false, false, false, Shows::Selected},
    {"DisabledWithNeitherShowsNormal", false, false, false, false, Shows::Normal},
    {"DisabledWinsOverSelected", true, true, false, true, Shows::Disabled},
};

TEST_P(MenuItemLook, ExactlyTheStatesImageIsVisible)
{
    const LookCase& c = GetParam();
    Node* normal = frameSprite("card_a.png");
    Node* selected = c.hasSelected ? frameSprite("card_b.png") : nullptr;
    Node* disabled = c.hasDisabled ? frameSprite("chip.png") : nullptr;
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
    ASSERT_NE(item, nullptr);
    // Selected before it is disabled, so the last row covers an item that is switched off while
    // the finger holds it.
    if (c.selected) item->selected();
    item->setEnabled(c.enabled);

    Node* expected = c.shows == Shows::Normal ? normal : c.shows == Shows::Selected ? selected : disabled;
    EXPECT_EQ(item->getShownImage(), expected);
    // Checks the hidden images as well as the shown one. Images the row leaves out are null and
    // are skipped.
    for (Node* image : {normal, selected, disabled}) {
        if (image) {
            EXPECT_EQ(image->isVisible(), image == expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuItemLook, ::testing::ValuesIn(lookCases),
                         [](const ::testing::TestParamInfo<LookCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(MenuItems, SelectionComesAndGoesWithTheFinger)
{
    Node* normal = frameSprite("card_a.png");
    Node* selected = frameSprite("card_b.png");
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    item->selected();
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->unselected();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
}

TEST_F(MenuItems, ImagesAreChildrenAtTheItemsOriginAndTheNormalOneSizesTheItem)
{
    Sprite* normal = frameSprite("chip.png");
    // Placed away from the origin, so that the zero position below can only come from the item.
    normal->setPosition(Point{30, 40});
    MenuItemSprite* item = MenuItemSprite::create(normal, frameSprite("card_b.png"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(normal->getParent(), item);
    EXPECT_EQ(normal->getAnchorPoint(), (Point{0, 0}));
    EXPECT_EQ(normal->getPosition(), (Point{0, 0}));
    // 24 x 16 is the size of the chip image; the selected card image has no say in it.
    EXPECT_EQ(item->getContentSize(), (Size{24, 16}));
    EXPECT_EQ(item->getAnchorPoint(), (Point{0.5, 0.5}));
}

TEST_F(MenuItems, ImagesCanBeReplacedAtRunTime)
{
    MenuItemSprite* item = MenuItemSprite::create(frameSprite("card_a.png"), nullptr);
    // With neither a disabled nor a selected image, the item shows its normal one until the next
    // step fills the selected slot.
    item->setEnabled(false);
    Sprite* chosen = frameSprite("card_b.png");
    item->setSelectedImage(chosen);
    EXPECT_EQ(item->getShownImage(), chosen) << "a disabled tab shows its new selected image";

    Node* oldNormal = item->getNormalImage();
    Sprite* wide = frameSprite("chip.png");
    // The selected image is still the one on show, so the new normal image must stay hidden and
    // yet set the item's size.
    item->setNormalImage(wide);
    EXPECT_EQ(oldNormal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), (Size{24, 16}));
    EXPECT_FALSE(wide->isVisible());

    // Emptying the slot detaches the image and sends the disabled item on to the last fallback,
    // the normal image.
    item->setSelectedImage(nullptr);
    EXPECT_EQ(chosen->getParent(), nullptr);
    EXPECT_EQ(item->getShownImage(), wide);
    EXPECT_TRUE(wide->isVisible());
    // Only the wide image is left: both replaced images are gone from the children, not merely
    // hidden.
    EXPECT_EQ(item->getChildrenCount(), 1u);

    // The frame is wrapped in a sprite and shown at once, because the item is still disabled.
    item->setDisabledSpriteFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName("glow.png"));
    const auto* disabled = dynamic_cast<const Sprite*>(item->getShownImage());
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->displayFrameName(), "glow.png");
}

TEST_F(MenuItems, AnImageThatBelongsElsewhereIsRefusedWithOneDiagnostic)
{
    Node* elsewhere = Node::create();
    Sprite* taken = frameSprite("card_b.png");
    elsewhere->addChild(taken);
    MenuItemSprite* item = MenuItemSprite::create(frameSprite("card_a.png"), nullptr);
    item->setSelectedImage(taken);
    EXPECT_EQ(log.count(), 1u);
    // A refused image leaves the slot empty and stays with its first parent, so the tree is
    // unchanged.
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(taken->getParent(), elsewhere);
    // The normal image is the one an item cannot do without; the other two may be null.
    EXPECT_EQ(MenuItemSprite::create(nullptr, frameSprite("card_b.png")), nullptr);
}

TEST_F(MenuItems, OpacityCascadesToTheImages)
{
    Node* normal = frameSprite("card_a.png");
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr);
    item->setOpacity(51);
    // The image has its own opacity at the full 255, so what it displays is the item's 51.
    EXPECT_EQ(normal->getDisplayedOpacity(), 51);
}

// --- Activation ---

TEST_F(MenuItems, ActivationCallsTheCallbackWithTheItemOnlyWhileEnabled)
{
    std::vector<MenuItem*> senders;
    MenuItem* item = MenuItem::create([&](MenuItem* sender) { senders.push_back(sender); });
    item->activate();
    item->setEnabled(false);
    item->activate();
    // Two activations have run by now, but the one on the disabled item left no entry.
    EXPECT_EQ(senders, (std::vector<MenuItem*>{item}));
    EXPECT_EQ(item->dumpAttributes(), "disabled");
    item->setEnabled(true);
    // An enabled item with an empty callback has to accept activate() and do nothing.
    item->setCallback({});
    item->activate();
    EXPECT_EQ(senders.size(), 1u);
}

// --- Image, label and font items ---

TEST_F(MenuItems, ImageItemsLoadTheirFilesOrGiveNull)
{
    // An empty name means that no selected image is wanted, so it logs nothing. A name that cannot
    // be loaded fails the whole item, with one diagnostic, whichever image it was for.
    MenuItemImage* item = MenuItemImage::create(widget_test::kSheetTexture, "");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), (Size{64, 32}));
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(log.count(), 0u);

    EXPECT_EQ(MenuItemImage::create("engine/missing.png", widget_test::kSheetTexture), nullptr);
    EXPECT_EQ(log.count(), 1u);
    // Cleared so that the next count covers only the next call.
    log.clear();
    EXPECT_EQ(MenuItemImage::create(widget_test::kSheetTexture, "engine/missing.png"), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(MenuItems, ALabelItemGreysOutWhenDisabledAndGetsItsColourBack)
{
    Label* label = Label::create("Deal", "Sans", 20);
    label->setColor(engine::Color3B{255, 200, 0});
    MenuItemLabel* item = MenuItemLabel::create(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), (Point{0, 0}));
    EXPECT_EQ(item->getContentSize(), label->getContentSize());

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), MenuItemLabel::kDefaultDisabledColor);
    // The label is already grey at this point, so the new colour has to be applied right away.
    item->setDisabledColor(engine::Color3B{10, 20, 30});
    EXPECT_EQ(label->getColor(), (engine::Color3B{10, 20, 30}));
    // The label's own colour must have been kept apart from the disabled one, or the change above
    // would have overwritten it.
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 200, 0}));
}

TEST_F(MenuItems, ALabelItemFollowsItsTextsSize)
{
    MenuItemLabel* item = MenuItemLabel::create(Label::create("Hi", "Sans", 20));
    const double shortWidth = item->getContentSize().width;
    // The item has to measure itself again when the text changes, since its content size is copied
    // from the label.
    item->setString("Hello there");
    EXPECT_GT(item->getContentSize().width, shortWidth);
    EXPECT_EQ(item->getContentSize(), item->getLabel()->getContentSize());
    EXPECT_EQ(dynamic_cast<Label*>(item->getLabel())->getString(), "Hello there");
}

TEST_F(MenuItems, AFontItemUsesTheDefaultFontOfItsTime)
{
    // The size belongs to the class and not to an item. create() reads it once, so the later 32
    // does not reach the item made at 18.
    MenuItemFont::setFontSize(18);
    MenuItemFont* item = MenuItemFont::create("Stand");
    MenuItemFont::setFontSize(32);
    ASSERT_NE(item, nullptr);
    auto* label = dynamic_cast<Label*>(item->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), MenuItemFont::getFontName());
    EXPECT_DOUBLE_EQ(label->getFontSize(), 18);
    const double width = item->getContentSize().width;
    // Changes this item alone and resizes it, as the greater width shows.
    item->setFontSizeObj(36);
    EXPECT_DOUBLE_EQ(label->getFontSize(), 36);
    EXPECT_GT(item->getContentSize().width, width);
}

} // namespace
