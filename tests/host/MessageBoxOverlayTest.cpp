// The window's message boxes: one at a time over every scene, in the order asked, each until it is closed.
#include "support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/node/NodeTreeDump.h"
#include "host/desktop/MessageBoxOverlay.h"

#include <gtest/gtest.h>

namespace {

// Follows two queued boxes through the director's overlay slot: the first is shown at once, and
// each dismiss either brings up the next or empties the slot. The texts are checked by dumping the
// shown node tree, so the test does not depend on the box's layout.
class MessageBoxOverlayTest : public testing_support::EngineFixture {};

TEST_F(MessageBoxOverlayTest, ShowsOneBoxAtATimeInOrderAndLeavesNothingOnceAllAreClosed)
{
    engine::Director* director = engine::Director::getInstance();
    {
        desktop::MessageBoxOverlay boxes;
        boxes.show("The connection is lost.", "Network", "OK");
        boxes.show("Try again later.", "Server", "Close");
        ASSERT_TRUE(boxes.isShowing());
        // The overlay is the box's own tree, which is why it has to be compared again after each
        // change.
        ASSERT_EQ(director->getOverlay(), boxes.shownTree());
        const std::string first = engine::dumpNodeTree(boxes.shownTree());
        EXPECT_NE(first.find("The connection is lost."), std::string::npos) << first;
        EXPECT_NE(first.find("Network"), std::string::npos) << first;

        boxes.dismiss();
        ASSERT_TRUE(boxes.isShowing()) << "the second waited behind the first";
        EXPECT_EQ(director->getOverlay(), boxes.shownTree());
        const std::string second = engine::dumpNodeTree(boxes.shownTree());
        EXPECT_NE(second.find("Try again later."), std::string::npos) << second;
        EXPECT_NE(second.find("Close"), std::string::npos) << second;

        boxes.dismiss();
        EXPECT_FALSE(boxes.isShowing());
        EXPECT_EQ(director->getOverlay(), nullptr);

        // This box is left open on purpose: the end of the scope destroys the queue, which must
        // also clear the director's overlay. Empty title and button texts are accepted.
        boxes.show("Shown when the window closes.", "", "");
    }
    EXPECT_EQ(director->getOverlay(), nullptr) << "a box still shown goes with the window";
}

} // namespace
