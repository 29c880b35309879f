// The sit buttons: where they stand, which of them show and bob, and the locked sit-down request.
#include "SeatFixture.h"

#include "table/SitBtnLayer.h"
#include "table/SitsLayer.h"

#include "data/LobbyDialogParam.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using seat_test::kMyAccount;

class SitsTest : public seat_test::SeatFixture {
protected:
    /// A table whose minimum buy-in is `minimum`, the user holding `money`.
    void openTableWith(std::int64_t minimum, std::int64_t money)
    {
        // The money is set last, so neither opening the table nor the room message can overwrite
        // it. A minimum of 1000 is sent as {"roomparam":{"bet_min":1000}}.
        openTable();
        const std::string entry = R"({"roomparam":{"bet_min":)" + std::to_string(minimum) + "}}";
        send(70, entry.c_str());
        profile().setCMoney(money);
    }
    std::vector<std::string> sitLines() const
    {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the start of the line, and the
        // trailing space keeps out longer words that begin with "sit".
        for (const std::string& line : sentLines())
            if (line.rfind("sit ", 0) == 0) lines.push_back(line);
        return lines;
    }
    // The array index is the seat number. All three buttons must exist, as the pointers are used
    // unchecked.
    std::array<bool, 3> shownButtons()
    {
        std::array<bool, 3> shown{};
        for (int seat = 0; seat < 3; ++seat)
            shown[static_cast<std::size_t>(seat)] = sits().getSitByPos(seat)->isVisible();
        return shown;
    }
    // The bob runs on the menu item inside the button, not on the button node, so the actions are
    // counted there.
    static bool bobbing(SitBtnLayer& button) { return button.getSitButton()->numberOfRunningActions() > 0; }
};

TEST_F(SitsTest, ThreeHiddenButtonsStandAtTheSeatPoints)
{
    openTable();
    for (int seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        SitBtnLayer* button = sits().getSitByPos(seat);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getSitPos(), seat);
        // Button and player box share one point, which is why a tap at the seat's point reaches
        // the button.
        EXPECT_EQ(button->getPosition(), players().getPlayerPointByPos(seat));
        EXPECT_FALSE(button->isVisible());
    }
    // Seat numbers end at 2 here: the dealer's place, 3, has no button, and callers get null for
    // it.
    for (int seat : {-1, 3, 1000})
        EXPECT_EQ(sits().getSitByPos(seat), nullptr) << seat;
    EXPECT_FALSE(sits().getSitLock());
}

TEST_F(SitsTest, ButtonIsTheSitPictureWithItsGreyLabelAndAGreyPressedCopy)
{
    openTable();
    SitBtnLayer& button = *sits().getSitByPos(1);
    EXPECT_EQ(button.getSitMenu()->getPosition(), (engine::Point{0, 0}));
    engine::MenuItemSprite* item = button.getSitButton();
    ASSERT_NE(item, nullptr);
    // The bob base is the item's resting point, to which it returns when the button is hidden.
    EXPECT_EQ(item->getPosition(), button.getBobBase());
    auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
    ASSERT_TRUE(normal && pressed);
    EXPECT_EQ(normal->displayFrameName(), "btn_sit.png");
    EXPECT_EQ(pressed->displayFrameName(), "btn_sit.png");
    EXPECT_EQ(normal->getColor(), engine::colors::white);
    EXPECT_EQ(pressed->getColor(), (engine::Color3B{150, 150, 150}));
    // The menu item has separate normal and pressed pictures, so each carries its own label; with
    // a single one the word would be missing from the other picture.
    for (engine::Sprite* picture : {normal, pressed}) {
        ASSERT_EQ(picture->getChildrenCount(), 1u);
        auto* label = dynamic_cast<engine::Label*>(picture->getChildren()[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), LocalizedStringFromTable("Sit", "gameString"));
        EXPECT_EQ(label->getFontName(), "Sans:Bold");
        EXPECT_DOUBLE_EQ(label->getFontSize(), 10);
        EXPECT_EQ(label->getDimensions(), (engine::Size{51, 16}));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(label->getPosition(), (engine::Point{17.5, 10}));
        EXPECT_EQ(label->getColor(), (engine::Color3B{150, 150, 150}));
    }
}

TEST_F(SitsTest, ShownButtonBobsFourPointsUpAndBackEveryHalfSecond)
{
    openTable();
    SitBtnLayer& button = *sits().getSitByPos(0);
    button.showSitBtnWithAni(true);
    EXPECT_TRUE(button.isVisible());
    struct Step {
        int frames;
        double y;
    };
    // Frames of 1/60 s: 15 to the top, 15 back.
    const Step steps[] = {{15, 4}, {15, 0}, {15, 4}, {15, 0}, {600, 0}};
    // The steps add up: the checks fall after 15, 30, 45, 60 and 660 frames. The last 600 frames
    // are 20 whole bobs of 30 frames, so a return to 0 shows that repeating does not let the
    // button drift.
    for (const Step& step : steps) {
        frames(step.frames);
        EXPECT_NEAR(button.getSitButton()->getPositionY(), step.y, 1e-9);
    }
    // One frame short of the top the item is still below 4, so the climb takes the full 15 frames.
    frames(14);
    EXPECT_LT(button.getSitButton()->getPositionY(), 4);

    // Hiding stops the bob and puts the item back at once, though it was caught near the top.
    // Without the reset the next showing would start from a displaced point.
    button.showSitBtnWithAni(false);
    EXPECT_FALSE(button.isVisible());
    EXPECT_EQ(button.getSitButton()->getPosition(), button.getBobBase());
    // A bob still running would have the item off its base after 20 frames, as a full cycle takes
    // 30.
    frames(20);
    EXPECT_EQ(button.getSitButton()->getPosition(), button.getBobBase()) << "the bob has stopped";
}

TEST_F(SitsTest, ButtonsShowOnlyOverEmptySeatsWhileWatching)
{
    struct Case {
        const char* name;
        const char* seats;
        bool changingTable;
        std::array<bool, 3> shown;
    };
    // A button shows when its seat is empty, no seat holds the user's own account and the table is
    // not changing. An empty object in the list stands for an empty seat.
    const Case cases[] = {
        {"watching, seat 1 taken", R"([{},{"userid":"bob"},{}])", false, {true, false, true}},
        {"watching, all empty", "[{},{},{}]", false, {true, true, true}},
        {"watching, all taken",
         R"([{"userid":"a"},{"userid":"b"},{"userid":"c"}])",
         false,
         {false, false, false}},
        {"seated", R"([{},{"userid":"me@example"},{}])", false, {false, false, false}},
        {"watching while the table changes", "[{},{},{}]", true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTable();
        // The flag must be set before the seat update, which then leaves the buttons as they are.
        // They are hidden at this point, so all three are expected to stay hidden.
        if (c.changingTable) table().setIsReplaceRoomFlag(true);
        seatUpdate(c.seats);
        EXPECT_EQ(shownButtons(), c.shown);
        for (int seat = 0; seat < 3; ++seat) {
            SitBtnLayer& button = *sits().getSitByPos(seat);
            // The bob has to follow visibility, so that a hidden button keeps no action running.
            EXPECT_EQ(bobbing(button), c.shown[static_cast<std::size_t>(seat)]) << seat;
        }
    }
}

TEST_F(SitsTest, TakingASeatHidesTheButtonsAndAChangeOfTableLeavesThemAlone)
{
    openTable();
    seatUpdate("[{},{},{}]");
    ASSERT_EQ(shownButtons(), (std::array<bool, 3>{true, true, true}));

    // The buttons are showing this time, so the skipped update leaves them visible although the
    // user now has a seat. The flag freezes the buttons rather than hiding them.
    table().setIsReplaceRoomFlag(true);
    seatUpdate(R"([{"userid":"me@example"},{},{}])");
    EXPECT_EQ(shownButtons(), (std::array<bool, 3>{true, true, true}))
        << "nothing changes during a change of table";

    // The same list is sent again once the flag is down, and this time the update takes effect and
    // also ends the bobs.
    table().setIsReplaceRoomFlag(false);
    seatUpdate(R"([{"userid":"me@example"},{},{}])");
    EXPECT_EQ(shownButtons(), (std::array<bool, 3>{false, false, false}));
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_FALSE(bobbing(*sits().getSitByPos(seat))) << seat;
}

TEST_F(SitsTest, DoubleTapSendsOneRequestUntilTheTableOpensTheLock)
{
    openTableWith(1000, 5000);
    // The first call takes the lock and sends the seat with the user's money, "sit 1 5000". The
    // next two are dropped, even the one for another seat.
    sits().receiveSitDown(1);
    sits().receiveSitDown(1);
    sits().receiveSitDown(2);
    EXPECT_EQ(sitLines(), (std::vector<std::string>{"sit 1 5000"}));
    EXPECT_TRUE(sits().getSitLock());
    EXPECT_TRUE(table().getWasClickSit());
    // Five seconds is well past the one second after which a refused request reopens the lock, so
    // no such timer runs once a request has been sent.
    advance(5);
    EXPECT_TRUE(sits().getSitLock()) << "only the table opens the lock";

    // This notification is what lets the next request through; without it the layer would go on
    // ignoring taps.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyOpenSitLock);
    EXPECT_FALSE(sits().getSitLock());
    sits().receiveSitDown(2);
    EXPECT_EQ(sitLines(), (std::vector<std::string>{"sit 1 5000", "sit 2 5000"}));
}

TEST_F(SitsTest, TappingTheButtonAsksForItsSeat)
{
    // The amount is too large for 32 bits, so it comes out unchanged only if it stays 64 bits wide
    // from the profile to the sent line.
    openTableWith(0, 123456789012LL);
    // The buttons start hidden, so the empty seat list has to show them before a tap can land on
    // one.
    seatUpdate("[{},{},{}]");
    tap(players().getPlayerPointByPos(2));
    EXPECT_EQ(sitLines(), (std::vector<std::string>{"sit 2 123456789012"}));
}

TEST_F(SitsTest, WithoutTheMinimumBuyInTheDialogShowsAndTheLockReopensAfterOneSecond)
{
    struct Case {
        const char* name;
        std::int64_t minimum;
        std::int64_t money;
    };
    // The money is compared with the minimum as a signed number: 999 is below 1000, and -1 is
    // below even a minimum of 0.
    const Case cases[] = {
        {"one chip short", 1000, 999},
        {"no money", 1000, 0},
        {"negative money", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTableWith(c.minimum, c.money);
        // Posts from opening the table or from the previous case would spoil the exact counts
        // below.
        posts().clear();
        sits().receiveSitDown(0);
        // A refusal takes the lock as well, so the second tap brings up no second dialog.
        sits().receiveSitDown(0);
        EXPECT_TRUE(sitLines().empty());
        EXPECT_FALSE(table().getWasClickSit());
        ASSERT_EQ(posts().count(notification_names::NotifyShowLobbyDialog), 1u);
        auto* dialog =
            dynamic_cast<LobbyDialogParam*>(posts().lastObject(notification_names::NotifyShowLobbyDialog));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getDialogType(), 22);
        EXPECT_STREQ(dialog->getDialogString(), "");
        EXPECT_NE(sits().getActionByTag(322), nullptr);

        // The wait is 60 frames: after 59 the lock still holds, and the next one opens it without
        // any notification.
        frames(59);
        EXPECT_TRUE(sits().getSitLock()) << "at 0.98 s";
        frames(1);
        EXPECT_FALSE(sits().getSitLock()) << "at 1.0 s";
        sits().receiveSitDown(0);
        EXPECT_EQ(posts().count(notification_names::NotifyShowLobbyDialog), 2u) << "a new tap works again";
    }
}

TEST_F(SitsTest, RequestWithoutAUsableSeatIsDroppedAndTheLockStaysOpen)
{
    struct Case {
        const char* name;
        // Zero means that the case announces no seat and myPosProcess() is not called.
        int announcedSeat;
        int tappedSeat;
    };
    const Case cases[] = {
        {"the server announced a seat beyond the table", 5, 1},
        {"a seat below the table was tapped", 0, -1},
        {"the dealer's place was tapped", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A minimum of 0 with 100 in hand rules out the buy-in as the reason for the refusal.
        openTableWith(0, 100);
        if (c.announcedSeat != 0) table().myPosProcess(c.announcedSeat);
        sits().receiveSitDown(c.tappedSeat);
        EXPECT_TRUE(sitLines().empty());
        // The seat has to be checked before the lock is taken. No request goes out, so a lock
        // taken here would have no answer to open it and would block later taps on good seats.
        EXPECT_FALSE(sits().getSitLock());
        EXPECT_FALSE(table().getWasClickSit());
    }
}

} // namespace
