// The lobby's main screen, as far as it exists: it reports its calls.
#include "support/GameFixture.h"

#include "lobby/LobbyLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LobbyLayerTest = testing_support::GameFixture;

TEST_F(LobbyLayerTest, ReportsLeaveDialogsAndAppearanceCalls)
{
    LobbyLayer* layer = LobbyLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(standIns().count(layer, "showBackAd"), 0);
    layer->showBackAd();
    layer->showBackAd();
    EXPECT_EQ(standIns().count(layer, "showBackAd"), 2);

    LayerPushProtocol* screen = layer;
    screen->viewWillDisappear();
    screen->viewDidDisappear();
    screen->viewWillAppear();
    screen->viewDidAppear();
    EXPECT_EQ(standIns().callsOf(layer),
              (std::vector<std::string>{"showBackAd", "showBackAd", "viewWillDisappear", "viewDidDisappear",
                                        "viewWillAppear", "viewDidAppear"}));
}

} // namespace
