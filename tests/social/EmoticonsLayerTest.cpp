// The emoticon panel's stand-in reports what the action bar asks of it.
#include "support/GameFixture.h"

#include "engine/base/RefPtr.h"
#include "social/EmoticonsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EmoticonsStandIn : public testing_support::GameFixture {};

TEST_F(EmoticonsStandIn, ReportsItsCreationAndEachShow)
{
    engine::RefPtr<EmoticonsLayer> panel(EmoticonsLayer::create());
    ASSERT_TRUE(panel);
    panel->show();
    panel->show();
    EXPECT_EQ(standIns().callsOf(panel.get()), (std::vector<std::string>{"create", "show", "show"}));
}

} // namespace
