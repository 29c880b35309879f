// One seat box: its layout, the action word, the target circle, showing and hiding, and the taps.
#include "SeatFixture.h"

#include "table/CountDownLayer.h"

#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/QnNumberLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test_support::PrintTo;

// Fixture for one box on a table. The times below are counted in frames at 60 to the second, so
// frames(60) is 1.0 s and frames(45) is 0.75 s.
class PlayerTest : public seat_test::SeatFixture {
protected:
    /// A table with seat 1 taken by "bob" and shown.
    Player& bobInSeatOne()
    {
        openTable();
        seatUpdate(R"([{},{"userid":"bob","nick":"Bob","cmoney":1200},{}])");
        return seat(1);
    }
    static std::string frameOf(const engine::Node* node)
    {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite ? sprite->displayFrameName() : "<not a sprite>";
    }
};

TEST_F(PlayerTest, BoxIsLaidOutAroundItsCentre)
{
    openTable();
    Player& box = seat(2);
    EXPECT_EQ(box.getGamePosition(), 2);
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.getInGame());
    EXPECT_EQ(box.getOpacity(), 255);
    EXPECT_TRUE(box.isCascadeOpacityEnabled());
    EXPECT_EQ(box.getZOrder(), 4);
    EXPECT_EQ(box.getPosition(), players().getPlayerPointByPos(2));

    ASSERT_NE(box.getBackground(), nullptr);
    EXPECT_EQ(box.getBackground()->getPreferredSize(), (engine::Size{110.5, 54}));
    EXPECT_EQ(box.getBackground()->getPosition(), (engine::Point{0, 0}));
    EXPECT_EQ(box.getBackground()->getZOrder(), 0);

    struct LabelCase {
        const char* name;
        AutoSizeLabel* label;
        std::string text;
        double fontSize;
        engine::Point position;
        engine::Color3B color;
    };
    // These texts are what the labels hold before a record arrives.
    // BoxTakesNoRecordWhileNoTableExists relies on the nickname to see that nothing was written.
    const LabelCase labels[] = {
        {"nickname", box.getNicknameLabel(), "馬娘娘", 9, {23, 4}, engine::colors::white},
        {"money", box.getMoneyLabel(), "999,999,999", 10, {24, -6}, {255, 184, 6}},
    };
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(c.label->getString(), c.text);
        EXPECT_EQ(c.label->getFontName(), "Sans");
        EXPECT_DOUBLE_EQ(c.label->getBaseFontSize(), c.fontSize);
        EXPECT_EQ(c.label->getBoxSize(), (engine::Size{50, 16}));
        EXPECT_EQ(c.label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_DOUBLE_EQ(c.label->getMinimumFontSize(), 5);
        EXPECT_EQ(c.label->getPosition(), c.position);
        EXPECT_EQ(c.label->getColor(), c.color);
    }
    EXPECT_TRUE(box.getMoneyLabel()->isCurrency);

    engine::Sprite* photo = box.getPhotoSprite();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->displayFrameName(), "common_headpic.png");
    EXPECT_EQ(photo->getPosition(), (engine::Point{-28, 0}));
    EXPECT_EQ(photo->getZOrder(), 3);
    EXPECT_DOUBLE_EQ(photo->getContentSize().width * photo->getScaleX(), 49.5);
    EXPECT_DOUBLE_EQ(photo->getContentSize().height * photo->getScaleY(), 49.5);

    CountDownLayer* timer = box.getCountDownLayer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getPosition(), (engine::Point{1.5, -18}));
    EXPECT_FALSE(timer->isVisible());

    engine::Sprite* word = box.getActionWordSprite();
    ASSERT_NE(word, nullptr);
    // The word has a frame from the start although it is hidden. A test of the double word
    // therefore has to check visibility as well, since the frame name alone proves nothing.
    EXPECT_EQ(word->displayFrameName(), "ani_word_double.png");
    EXPECT_EQ(word->getPosition(), (engine::Point{24, 18}));
    EXPECT_FALSE(word->isVisible());

    engine::Menu* menu = box.getButtonMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), (engine::Point{0, 0}));
    EXPECT_EQ(menu->getZOrder(), 4);
    engine::MenuItemSprite* gift = box.getGiftButton();
    engine::MenuItemSprite* boxButton = box.getBoxButton();
    ASSERT_TRUE(gift && boxButton);
    EXPECT_EQ(gift->getParent(), menu);
    EXPECT_EQ(boxButton->getParent(), menu);
    EXPECT_EQ(gift->getPosition(), (engine::Point{-52, -18}));
    EXPECT_EQ(frameOf(gift->getNormalImage()), "game_users_gift.png");
    EXPECT_EQ(frameOf(gift->getSelectedImage()), "game_users_gift.png");
    EXPECT_EQ(gift->getSelectedImage()->getColor(), (engine::Color3B{150, 150, 150}));
    EXPECT_EQ(boxButton->getPosition(), (engine::Point{0, 0}));
    EXPECT_EQ(boxButton->getContentSize(), (engine::Size{110, 50}));
    for (engine::Node* image : {boxButton->getNormalImage(), boxButton->getSelectedImage()}) {
        ASSERT_NE(image, nullptr);
        // The box button is fully transparent yet keeps 110 by 50 as its size, which gives taps a
        // surface over nearly the whole 110.5 by 54 background.
        EXPECT_EQ(image->getOpacity(), 0);
        EXPECT_EQ(image->getContentSize(), (engine::Size{110, 50}));
    }
}

TEST_F(PlayerTest, BoxObservesItsPicturesUntilItGoesAway)
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Taken before the box exists, because other objects may observe the same names; the test
    // compares with these counts and not with zero.
    const std::size_t photos = centre->observerCount(notification_names::GetPlayerImageDone);
    const std::size_t pictures = centre->observerCount(notification_names::NotifyShopPicDownloadDone);
    {
        engine::RefPtr<Player> box(Player::createWithPosition(1));
        ASSERT_TRUE(box);
        EXPECT_TRUE(centre->isObserving(box.get(), notification_names::GetPlayerImageDone));
        EXPECT_TRUE(centre->isObserving(box.get(), notification_names::NotifyShopPicDownloadDone));
    }
    // The RefPtr has let go at the brace above; a frame runs before counting, so that a release
    // put off to the end of a frame is over too.
    frame();
    EXPECT_EQ(centre->observerCount(notification_names::GetPlayerImageDone), photos);
    EXPECT_EQ(centre->observerCount(notification_names::NotifyShopPicDownloadDone), pictures);
}

TEST_F(PlayerTest, BoxTakesNoRecordWhileNoTableExists)
{
    // No openTable here: the seat list reaches the data, but the box must refuse the record and
    // keep its placeholder name.
    engine::RefPtr<Player> box(Player::createWithPosition(0));
    ASSERT_TRUE(box);
    send(72, R"([{"userid":"bob","nick":"Bob"},{},{}])");
    box->refreshPlayerInfo(data().getPlayerDataByPos(0));
    EXPECT_EQ(box->getPlayerData(), nullptr);
    EXPECT_EQ(box->getNicknameLabel()->getString(), "馬娘娘");
}

struct WordCase {
    const char* name;
    // An int and not the enum, so that rows can hold values outside the states, such as -1, 5 and
    // 100000.
    int state;
    const char* frame; // null: the word stays hidden
};

class PlayerWords : public PlayerTest, public testing::WithParamInterface<WordCase> {};

TEST_P(PlayerWords, ShowForOneSecondThenFadeForOneAndHide)
{
    const WordCase& c = GetParam();
    Player& box = bobInSeatOne();
    engine::Sprite* word = box.getActionWordSprite();
    box.setPlayerState(static_cast<Player::PlayerState>(c.state));
    if (!c.frame) {
        EXPECT_FALSE(word->isVisible());
        EXPECT_EQ(word->numberOfRunningActions(), 0u);
        EXPECT_EQ(word->displayFrameName(), "ani_word_double.png") << "no other frame is looked up";
        return;
    }
    EXPECT_TRUE(word->isVisible());
    EXPECT_EQ(word->displayFrameName(), c.frame);
    EXPECT_EQ(word->getOpacity(), 255);
    // Frames run by the end of each step: 60 (1.0 s), 90 (1.5 s, midway through the fade), 119
    // (1.98 s) and 120 (2.0 s). The last two pin the hiding to a single frame.
    frames(60);
    EXPECT_EQ(word->getOpacity(), 255) << "held for 1.0 s";
    frames(30);
    EXPECT_GT(word->getOpacity(), 0);
    EXPECT_LT(word->getOpacity(), 255);
    frames(29);
    EXPECT_TRUE(word->isVisible()) << "at 1.98 s";
    frames(1);
    EXPECT_FALSE(word->isVisible()) << "at 2.0 s";
}

INSTANTIATE_TEST_SUITE_P(
    States, PlayerWords,
    testing::Values(WordCase{"split", 0, "ani_word_split.png"},
                    WordCase{"surrender", 1, "ani_word_surrend.png"},
                    WordCase{"double", 2, "ani_word_double.png"},
                    WordCase{"insurance", 3, "ani_word_insurance.png"}, WordCase{"none", 4, nullptr},
                    WordCase{"below_the_states", -1, nullptr}, WordCase{"beyond_the_states", 5, nullptr},
                    WordCase{"far_beyond_the_states", 100000, nullptr}),
    [](const testing::TestParamInfo<WordCase>& row) { return std::string(row.param.name); });

TEST_F(PlayerTest, NewWordHoldsItsOwnFullTime)
{
    Player& box = bobInSeatOne();
    engine::Sprite* word = box.getActionWordSprite();
    box.setPlayerState(Player::kStateSplit);
    // At 1.5 s the first word is midway through its fade and would be hidden 30 frames later. The
    // second word is watched for 60, so an action left running from the first would show up.
    frames(90);
    box.setPlayerState(Player::kStateDouble);
    EXPECT_EQ(word->getOpacity(), 255);
    frames(60);
    EXPECT_TRUE(word->isVisible()) << "the first word's fade does not hide the second";
    EXPECT_EQ(word->getOpacity(), 255);
    EXPECT_EQ(word->displayFrameName(), "ani_word_double.png");
}

TEST_F(PlayerTest, ResetHidesTheWordAndStopsTheTimer)
{
    Player& box = bobInSeatOne();
    box.setPlayerState(Player::kStateInsurance);
    box.startProgress(15);
    box.resetPlayer();
    EXPECT_FALSE(box.getActionWordSprite()->isVisible());
    EXPECT_FALSE(box.getCountDownLayer()->isVisible());
    // Hiding the timer is not enough; its tick must be unscheduled too, or it would go on running
    // unseen.
    EXPECT_FALSE(box.getCountDownLayer()->isScheduled(CountDownLayer::kTickKey));

    box.setPlayerState(Player::kStateSplit);
    players().initAllPlayers();
    EXPECT_FALSE(box.getActionWordSprite()->isVisible());
}

TEST_F(PlayerTest, TargetCirclePopsInAroundThePhotoAndRemovesItselfAfterSevenSeconds)
{
    // The circle is read from a picture file, which has to exist before the animation is asked
    // for; without it no circle is made.
    putFile("game/circle.png", testing_support::makePng(16, 16));
    Player& box = bobInSeatOne();
    box.playTargetCircleAnimation(true);
    engine::Sprite* circle = box.getTargetCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getTexture()->getName(), "game/circle.png");
    EXPECT_EQ(circle->getPosition(), (engine::Point{-28, 0}));
    EXPECT_EQ(circle->getZOrder(), 20);
    EXPECT_EQ(circle->getOpacity(), 0);
    EXPECT_DOUBLE_EQ(circle->getScale(), 0.05);

    struct Step {
        const char* at;
        int frames;
        int opacity;
        double scale;
    };
    // The frames add to those already run: 30, 48, 228, 246 and 419 in total, which at 60 a second
    // gives the times named. From 4.1 s the circle is transparent but still a child of the box.
    const Step steps[] = {
        {"0.5 s: waiting", 30, 0, 0.05},          {"0.8 s: popped in", 18, 255, 1},
        {"3.8 s: still shown", 180, 255, 1},      {"4.1 s: shrunk away", 18, 0, 0.05},
        {"6.98 s: still spinning", 173, 0, 0.05},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        frames(step.frames);
        // Checked at each step, because the circle removes itself and the pointer would then be
        // stale.
        ASSERT_EQ(box.getTargetCircle(), circle);
        EXPECT_EQ(circle->getOpacity(), step.opacity);
        EXPECT_NEAR(circle->getScale(), step.scale, 1e-9);
    }
    frames(1);
    EXPECT_EQ(box.getTargetCircle(), nullptr) << "at 7.0 s";
}

TEST_F(PlayerTest, TargetCircleIsOnlyEverOneAndGoesWithTheBox)
{
    putFile("game/circle.png", testing_support::makePng(16, 16));
    Player& box = bobInSeatOne();
    // Counts children by tag, because getTargetCircle returns one circle and could not show that a
    // second had been left behind.
    const auto circles = [&box] {
        int count = 0;
        for (const engine::Node* child : box.getChildren())
            if (child->getTag() == Player::kCircleTag) ++count;
        return count;
    };
    box.playTargetCircleAnimation(true);
    frames(60);
    // After a second the first circle is fully shown, so an opacity of 0 below means that a new
    // one was started and the old one not kept.
    box.playTargetCircleAnimation(true);
    EXPECT_EQ(circles(), 1);
    EXPECT_EQ(box.getTargetCircle()->getOpacity(), 0) << "the new circle starts over";
    box.playTargetCircleAnimation(false);
    EXPECT_EQ(circles(), 0);

    // Both ways of hiding must drop the circle at once; no frame is run before the count. The
    // second pass works on a box that the first one has already hidden.
    for (bool withFade : {false, true}) {
        SCOPED_TRACE(withFade ? "hidden with a fade" : "hidden at once");
        box.playTargetCircleAnimation(true);
        if (withFade) {
            box.setPlayerVisibleWithAni(false);
        } else {
            box.setPlayerVisibleNoAni(false);
        }
        EXPECT_EQ(circles(), 0);
    }
}

TEST_F(PlayerTest, TargetCircleWithoutItsPictureIsLeftOut)
{
    Player& box = bobInSeatOne();
    // Done after the box is built, so its own pictures are already loaded and it is the circle's
    // file that cannot be found.
    engine::FileUtils::getInstance()->setSearchPaths({writablePath()});
    box.playTargetCircleAnimation(true);
    EXPECT_EQ(box.getTargetCircle(), nullptr);
}

TEST_F(PlayerTest, HidingWithAFadeTakesThreeQuartersOfASecond)
{
    Player& box = bobInSeatOne();
    ASSERT_TRUE(box.isVisible());
    box.setPlayerVisibleWithAni(false);
    EXPECT_FALSE(box.getInGame()) << "the seat counts as empty at once";
    // The fade lasts 45 frames, 45 / 60 = 0.75 s: after 44 the box is still there, and one more
    // hides it.
    frames(44);
    EXPECT_TRUE(box.isVisible());
    EXPECT_GT(box.getOpacity(), 0);
    frames(1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.getOpacity(), 0);
}

TEST_F(PlayerTest, ShowingAtOnceAfterACutShortFadeShowsAWholeBox)
{
    Player& box = bobInSeatOne();
    box.setPlayerVisibleWithAni(false);
    // 20 of the 45 frames have run, so the fade's end is due 25 frames later. Waiting 60 passes
    // that point, and a fade that had not been stopped would hide the box again.
    frames(20);
    box.setPlayerVisibleNoAni(true);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.getInGame());
    EXPECT_EQ(box.getOpacity(), 255);
    frames(60);
    EXPECT_TRUE(box.isVisible()) << "the fade's end no longer hides it";
    EXPECT_EQ(box.getOpacity(), 255);
}

TEST_F(PlayerTest, TappingTheBoxOpensTheSeatsProfileCard)
{
    struct Case {
        const char* name;
        bool emptied;
        bool posts;
    };
    const Case cases[] = {
        {"occupied seat", false, true},
        {"seat emptied since: its record has no account", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTable();
        seatUpdate(R"([{},{"userid":"bob"},{}])");
        // An empty seat list leaves the record in place but without an account, which differs from
        // a seat that never had a record, as in the next test.
        if (c.emptied) seatUpdate("[{},{},{}]");
        posts().clear();
        // -1 is no seat, so finding 1 afterwards shows that the tap set it. That happens for the
        // emptied seat as well; it is the post that depends on the account.
        data().setMotionTargetPos(-1);
        seat(1).playerTouchSelfDown(nullptr);
        EXPECT_EQ(data().getMotionTargetPos(), 1);
        ASSERT_EQ(posts().count("NotifyShowPlayerProfile"), c.posts ? 1u : 0u);
        if (c.posts) {
            auto* index = dynamic_cast<engine::BoxedInt*>(posts().lastObject("NotifyShowPlayerProfile"));
            ASSERT_NE(index, nullptr);
            EXPECT_EQ(index->getValue(), 1);
        }
    }
}

TEST_F(PlayerTest, TapsWithoutARecordOrATableDoNothing)
{
    openTable();
    // Seat 0 has had no player since the table opened, so both handlers must leave the target seat
    // at -1 and post nothing.
    seat(0).playerTouchSelfDown(nullptr);
    seat(0).playerTouchAccessoryDown(nullptr);
    EXPECT_EQ(data().getMotionTargetPos(), -1);
    EXPECT_EQ(posts().count("NotifyShowPlayerProfile"), 0u);
    EXPECT_EQ(posts().count("NotifyShowShop"), 0u);
}

TEST_F(PlayerTest, TapOnTheGiftOpensTheShopForThatPlayerAndTheRestOfTheBoxTheProfile)
{
    Player& box = bobInSeatOne();
    const engine::Point centre = box.getPosition();
    // The gift's own place, -52 and -18 from the centre, also lies within the box button's reach
    // of 55 by 25. The count of 0 for the profile shows that the gift takes the tap alone.
    tap(centre + engine::Point{-52, -18});
    ASSERT_EQ(posts().count("NotifyShowShop"), 1u);
    auto* account = dynamic_cast<engine::BoxedString*>(posts().lastObject("NotifyShowShop"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->getText(), "bob");
    EXPECT_EQ(posts().count("NotifyShowPlayerProfile"), 0u);

    // A point off the gift but within the box. The shop count stays at 1 from the first tap, so
    // this one went to the profile alone.
    tap(centre + engine::Point{30, 10});
    EXPECT_EQ(posts().count("NotifyShowPlayerProfile"), 1u);
    EXPECT_EQ(posts().count("NotifyShowShop"), 1u);
}

} // namespace
