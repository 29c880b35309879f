// The lobby's main screen, as far as it exists: it records its calls.
#include "support/GameFixture.h"

#include "lobby/LobbyLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LobbyLayerTest = testing_support::GameFixture;

TEST_F(LobbyLayerTest, CountsLeaveDialogsAndRecordsAppearanceCalls)
{
    LobbyLayer* layer = LobbyLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getShowBackAdCount(), 0);
    layer->showBackAd();
    layer->showBackAd();
    EXPECT_EQ(layer->getShowBackAdCount(), 2);

    LayerPushProtocol* screen = layer;
    screen->viewWillDisappear();
    screen->viewDidDisappear();
    screen->viewWillAppear();
    screen->viewDidAppear();
    EXPECT_EQ(layer->getAppearanceCalls(),
              (std::vector<std::string>{"viewWillDisappear", "viewDidDisappear", "viewWillAppear", "viewDidAppear"}));
}

} // namespace
