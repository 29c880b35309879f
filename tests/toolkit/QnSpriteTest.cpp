// Overlay pictures on sprites and nine-slice sprites: placement, creation variants and the tint rules.
#include "toolkit/QnSprite.h"
#include "toolkit/QnScale9Sprite.h"

#include "engine/render/Label.h"

#include "ToolkitWidgetFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Table rows print as their names.
using engine::Color3B;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;
using toolkit_test::PrintTo;

constexpr const char* kPicture = "common_chip.png"; // 20 x 20
constexpr const char* kOverlayFrame = "common_badge.png";
constexpr Color3B kOwnColor{10, 20, 30};
constexpr std::uint8_t kOwnOpacity = 200;
constexpr Color3B kGrey{150, 150, 150};
constexpr std::uint8_t kFaded = 100;

/// What the tint tests need of either picture kind.
struct Picture {
    Node* node = nullptr;
    Node* overlay = nullptr;
    // The colour switch is called on the concrete class, and the node pointer above no longer
    // carries that type. A closure keeps it, so one test body can drive both kinds.
    std::function<void(bool)> setCustom;
};

struct TintCase {
    const char* name;
    bool scale9;
    bool customColor;
};

class QnSpriteTint : public toolkit_test::ToolkitWidgetFixture,
                     public ::testing::WithParamInterface<TintCase> {
protected:
    // A failed creation gives an empty Picture. The test checks the pointers before it uses
    // setCustom, because calling an empty std::function throws.
    Picture make(bool scale9)
    {
        if (scale9) {
            QnScale9Sprite* sprite = QnScale9Sprite::createWithSpriteFrameName(
                kPicture, kOverlayFrame, 0, 0, kOwnColor, kOwnOpacity, Size{60, 30});
            if (!sprite) return {};
            // The closure only borrows the sprite, so it may be called only while the picture is
            // alive.
            return {sprite, sprite->getOverlay(),
                    [sprite](bool custom) { sprite->setHaveCustomColor(custom); }};
        }
        QnSprite* sprite =
            QnSprite::createWithSpriteFrameName(kPicture, kOverlayFrame, 0, 0, kOwnColor, kOwnOpacity);
        if (!sprite) return {};
        return {sprite, sprite->getOverlay(), [sprite](bool custom) { sprite->setHaveCustomColor(custom); }};
    }
};

TEST_P(QnSpriteTint, OverlayFollowsThePictureUnlessItHasItsOwnColour)
{
    const TintCase& c = GetParam();
    Picture picture = make(c.scale9);
    ASSERT_NE(picture.node, nullptr);
    ASSERT_NE(picture.overlay, nullptr);
    scene->addChild(picture.node);
    // The colour and opacity given at creation belong to the overlay from the start, even before
    // the switch for a custom colour is set.
    EXPECT_EQ(picture.overlay->getColor(), kOwnColor);
    EXPECT_EQ(picture.overlay->getOpacity(), kOwnOpacity);
    // The switch comes before the tint, because it decides whether the two setters below also
    // write to the overlay.
    picture.setCustom(c.customColor);

    picture.node->setColor(kGrey);
    picture.node->setOpacity(kFaded);

    // The picture itself takes the tint in both modes; only the overlay differs.
    EXPECT_EQ(picture.node->getDisplayedColor(), kGrey);
    EXPECT_EQ(picture.node->getDisplayedOpacity(), kFaded);
    const Color3B overlayColor = c.customColor ? kOwnColor : kGrey;
    const std::uint8_t overlayOpacity = c.customColor ? kOwnOpacity : kFaded;
    EXPECT_EQ(picture.overlay->getColor(), overlayColor);
    EXPECT_EQ(picture.overlay->getOpacity(), overlayOpacity);
    // What the overlay shows: the tint once, never the tint over the tint.
    EXPECT_EQ(picture.overlay->getDisplayedColor(), overlayColor);
    // A tint applied twice would show here as 100 x 100 / 255 = 39 in place of 100. In the custom
    // rows the overlay must keep its 200, so the picture's tint may not cascade to it either.
    EXPECT_EQ(picture.overlay->getDisplayedOpacity(), overlayOpacity);
}

INSTANTIATE_TEST_SUITE_P(Table, QnSpriteTint,
                         ::testing::Values(TintCase{"SpriteFollows", false, false},
                                           TintCase{"SpriteCustomColour", false, true},
                                           TintCase{"NineSliceFollows", true, false},
                                           TintCase{"NineSliceCustomColour", true, true}),
                         [](const ::testing::TestParamInfo<TintCase>& test) {
                             return std::string(test.param.name);
                         });

class QnSpriteTest : public toolkit_test::ToolkitWidgetFixture {};

TEST_F(QnSpriteTest, OverlaySitsAtTheCentrePlusTheOffsetInWhite)
{
    // No colour or opacity is given, so the overlay must get the defaults, opaque white.
    QnSprite* sprite = QnSprite::createWithSpriteFrameName(kPicture, kOverlayFrame, 4, -2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayFrameName(), kPicture);
    EXPECT_FALSE(sprite->getHaveCustomColor());
    auto* overlay = dynamic_cast<Sprite*>(sprite->getOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), sprite);
    EXPECT_EQ(overlay->getZOrder(), 0);
    EXPECT_EQ(overlay->displayFrameName(), kOverlayFrame);
    // The picture is 20 x 20, so its centre is (10, 10), and the offset (4, -2) leads to (14, 8).
    EXPECT_EQ(overlay->getPosition(), (Point{14, 8}));
    EXPECT_EQ(overlay->getColor(), engine::colors::white);
    EXPECT_EQ(overlay->getOpacity(), 255);
}

TEST_F(QnSpriteTest, AnOverlayNodeKeepsItsColourUnlessOneIsGiven)
{
    engine::Label* plain = engine::Label::create("x", "Sans", 10);
    // Coloured before it is handed over. The variant without a colour argument must place the node
    // and leave its colour as it is.
    plain->setColor(kOwnColor);
    QnSprite* keeps = QnSprite::createWithSpriteFrameNameNode(kPicture, plain, 0, 3);
    ASSERT_NE(keeps, nullptr);
    EXPECT_EQ(keeps->getOverlay(), plain);
    EXPECT_EQ(plain->getPosition(), (Point{10, 13}));
    EXPECT_EQ(plain->getColor(), kOwnColor);

    engine::Label* tinted = engine::Label::create("y", "Sans", 10);
    // Here a colour and an opacity are passed, and they replace the node's own.
    QnSprite* given = QnSprite::createWithSpriteFrameNameNode(kPicture, tinted, 0, 0, kGrey, kFaded);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(tinted->getColor(), kGrey);
    EXPECT_EQ(tinted->getOpacity(), kFaded);
}

struct NoOverlayCase {
    const char* name;
    const char* overlayFrame;
    // Lines expected for one creation; the test creates two pictures per row.
    int diagnosticLines;
};

class QnSpriteNoOverlay : public toolkit_test::ToolkitWidgetFixture,
                          public ::testing::WithParamInterface<NoOverlayCase> {};

// A null or empty frame name means that no overlay is wanted and is not reported. An unknown name
// is reported, yet the picture is still created, just without a child.
TEST_P(QnSpriteNoOverlay, PictureWithoutAnOverlay)
{
    const NoOverlayCase& c = GetParam();
    QnSprite* sprite = QnSprite::createWithSpriteFrameName(kPicture, c.overlayFrame, 0, 0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOverlay(), nullptr);
    EXPECT_EQ(sprite->getChildrenCount(), 0u);
    QnScale9Sprite* nine =
        QnScale9Sprite::createWithSpriteFrameName(kPicture, c.overlayFrame, 0, 0, Size{40, 40});
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getOverlay(), nullptr);
    EXPECT_EQ(nine->getChildrenCount(), 0u);
    // One line each from the plain sprite and the nine-slice: MissingFrame gives 2 x 1 = 2, the
    // other rows 0.
    EXPECT_EQ(static_cast<int>(diagnostics().size()), 2 * c.diagnosticLines);
}

INSTANTIATE_TEST_SUITE_P(Table, QnSpriteNoOverlay,
                         ::testing::Values(NoOverlayCase{"NullFrame", nullptr, 0},
                                           NoOverlayCase{"EmptyFrame", "", 0},
                                           NoOverlayCase{"MissingFrame", "no_such_overlay.png", 1}),
                         [](const ::testing::TestParamInfo<NoOverlayCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(QnSpriteTest, AMissingPictureGivesNull)
{
    // The overlay frame is a valid one, so the null result comes from the missing picture alone.
    EXPECT_EQ(QnSprite::createWithSpriteFrameName("no_such_picture.png", kOverlayFrame, 0, 0), nullptr);
    EXPECT_EQ(
        QnScale9Sprite::createWithSpriteFrameName("no_such_picture.png", kOverlayFrame, 0, 0, Size{9, 9}),
        nullptr);
    // One line for each of the two failed creations, and none about the overlay.
    EXPECT_EQ(diagnostics().size(), 2u);
}

TEST_F(QnSpriteTest, AnOverlayNodeThatHasAParentIsNotTaken)
{
    Node* elsewhere = Node::create();
    // The node now has a parent, and a node can hang under only one.
    scene->addChild(elsewhere);
    QnSprite* sprite = QnSprite::createWithSpriteFrameNameNode(kPicture, elsewhere, 0, 0, kGrey, kFaded);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOverlay(), nullptr);
    EXPECT_EQ(elsewhere->getParent(), scene);
    // The refusal comes before the tint: the grey and the opacity passed in must not touch a node
    // that belongs elsewhere.
    EXPECT_EQ(elsewhere->getColor(), engine::colors::white);
}

// The centre comes from the requested size and not from the 20 x 20 picture: (20, 6) plus (4, -2)
// is (24, 4), where the picture's own centre would give (14, 8).
TEST_F(QnSpriteTest, NineSliceOverlaySitsAtTheCentreOfThePreferredSize)
{
    QnScale9Sprite* nine = QnScale9Sprite::createWithSpriteFrameNameNode(
        kPicture, engine::Label::create("", "Sans", 9), 4, -2, Size{40, 12});
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getPreferredSize(), (Size{40, 12}));
    ASSERT_NE(nine->getOverlay(), nullptr);
    EXPECT_EQ(nine->getOverlay()->getPosition(), (Point{24, 4}));
    // The parts show the picture's tint.
    nine->setColor(kGrey);
    // A nine-slice is drawn by its parts, so the colour set on the whole must reach them to be
    // seen.
    EXPECT_EQ(nine->getPart(engine::NineSlice::Centre)->getDisplayedColor(), kGrey);
}

} // namespace
