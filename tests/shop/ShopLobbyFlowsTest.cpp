// Whole flows of the shop in the lobby, as the host delivers the server's messages and the user taps: buying
// a rose (the lines sent, in order, and the refresh after the box), and a refusal that refreshes nothing.
#include "lobby/LobbyTestSupport.h"

#include "bridge/HostEntries.h"
#include "data/ShopData.h"
#include "engine/node/Scene.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyLayer.h"
#include "shop/ShopDialogLayer.h"
#include "shop/ShopLayer.h"
#include "shop/ShopLayout.h"
#include "shop/ShopMessageLayer.h"
#include "shop/ShopScrollLayer.h"
#include "toolkit/LocalizedString.h"

#include "ShopDialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each flow runs the real lobby: a tap opens the shop, server messages enter through the host
// entry, and sent() shows what the client answered. The shop and the message box are children of
// the lobby layer, and the buy dialog is a child of the shop, so the helpers search for them anew
// at each call and return null once they are gone. sent() grows until host().clearCalls(), so
// later expectations repeat the earlier lines. Time is advanced by hand between steps, because the
// dialogs grow in and the refresh after a purchase is delayed.
constexpr char kStore[] = R"(store ["A","B","C","M","N","U"])";
// The malltype "M" matches the open tag set in SetUp, so the rose lands in cell 0 of the category
// shown first.
constexpr char kRose[] =
    R"([{"name":"%E7%8E%AB%E7%91%B0","itemid":"C-100231","mallid":"M20031","cmoney":1000,"tag":"N1","description":"Rose","count":1,"malltype":"M","itemtype":"b","livetime":30}])";

class ShopLobbyFlows : public lobby_test::LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        // The pictures must be in place before any cell is built, or the cells would wait for
        // downloads.
        shop_dialog_test::copyStorePictures();
        profile()->setAccount("alice01@an");
        profile()->setNickname("Alice");
        profile()->setCMoney(250000);
        // The profile's "store_default_category", as the login hands it over.
        GameGlobal::dataModal->shopData()->setShopOpenTag("M");
        lobby_ = enterLobby();
        advance(1);
        // Whatever the lobby sent while starting is dropped, so the tests count from an empty
        // list.
        host().clearCalls();
    }

    static void fromServer(SocketKey key, const char* text)
    {
        // The text takes the same way as a message from the host, so parsing and storing are
        // tested along with the screens.
        host_entry::processKeyValue(host_entry::MessageReceiver::ShopData, key, text);
    }

    void tapOn(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2}));
    }

    /// The open shop on the lobby layer, or null.
    ShopLayer* shop() const
    {
        for (engine::Node* child : lobby_->getLobbyLayer()->getChildren())
            if (auto* open = dynamic_cast<ShopLayer*>(child)) return open;
        return nullptr;
    }
    ShopDialogLayer* dialog() const
    {
        ShopLayer* open = shop();
        if (!open) return nullptr;
        for (engine::Node* child : open->getChildren())
            if (auto* buy = dynamic_cast<ShopDialogLayer*>(child)) return buy;
        return nullptr;
    }
    ShopMessageLayer* box() const
    {
        // The box hangs on the lobby layer and not on the shop, so it can appear with no shop
        // open, as the refusal test needs.
        for (engine::Node* child : lobby_->getLobbyLayer()->getChildren())
            if (auto* shown = dynamic_cast<ShopMessageLayer*>(child)) return shown;
        return nullptr;
    }

    void openShopFromLobby()
    {
        tapOn(lobby_->getLobbyLayer()->getButton(LobbyLayer::Child::ShopButton));
        advance(ShopLayer::kScaleInSeconds + 0.05);
        // A failed ASSERT leaves just this helper; the calling test would go on.
        ASSERT_NE(shop(), nullptr);
    }

    LobbyScene* lobby_ = nullptr;
};

TEST_F(ShopLobbyFlows, BuyingARoseThenTheRefreshAndNoSecondListUntilTheLobbyIsLeft)
{
    openShopFromLobby();
    EXPECT_EQ(sent(), (std::vector<std::string>{kStore}));

    fromServer(56, kRose);
    const ShopScrollLayer* mall = shop()->getScrollLayer(0);
    ASSERT_NE(mall, nullptr);
    // cellCentre gives a point inside the scroll layer, which must be converted to world
    // coordinates before the tap.
    tap(mall->convertToWorldSpace(shop_layout::cellCentre(0, mall->getViewSize())));
    advance(ShopDialogLayer::kScaleInSeconds + 0.05);
    ASSERT_NE(dialog(), nullptr);
    tapOn(dialog()->getBuyButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{kStore, "buy_mall_item M20031"}));

    // The 1 reports success. In the refusal test the same key carries 0 and a text.
    fromServer(57, "[1]");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), LocalizedStringFromTable("購買成功", "gameString"));
    // The cast brings the value back to float, since 0.8f widened to double is not equal to 0.8.
    EXPECT_FLOAT_EQ(static_cast<float>(box()->getSeconds()), 0.8f);
    // The refresh is delayed: nothing new has been sent after 0.45 seconds, and all three lines
    // are out by 0.55.
    advance(0.45);
    EXPECT_EQ(sent().size(), 2u);
    advance(0.1);
    EXPECT_EQ(sent(), (std::vector<std::string>{kStore, "buy_mall_item M20031", "session_status [1]",
                                                "moods_backpack", "act_moods_backpack"}));
    // By now 2.05 seconds have passed since the answer, more than the 0.8 the box stays plus its
    // growing and shrinking.
    advance(1.5);
    EXPECT_EQ(box(), nullptr) << "the box has shrunk away";

    // The mall list is kept while the lobby stays: reopening asks nothing.
    tapOn(shop()->getCloseButton());
    advance(1);
    host().clearCalls();
    openShopFromLobby();
    EXPECT_TRUE(sent().empty());

    // Leaving the lobby forgets it; the lobby entered again asks again.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    // The helpers search below lobby_, so it must point to the new scene before the shop is opened
    // again.
    lobby_ = enterLobby();
    advance(1);
    host().clearCalls();
    openShopFromLobby();
    EXPECT_EQ(sent(), (std::vector<std::string>{kStore}));
}

TEST_F(ShopLobbyFlows, TheBackpackWornTakenOffKeptApartFromTheOthersAndExtended)
{
    // The same hat serves twice: as a backpack item under key 62 and, with its extension cost of
    // 500, as an extendable item under key 63.
    constexpr char kHat[] =
        R"([{"name":"Hat","id":"88123","itemid":"C-100231","count":1,"extend_livetime_cost":500,"extend_livetime":7,"itemtype":"a","expire":90061,"description":"","backpack":"a"}])";
    openShopFromLobby();
    host().clearCalls();
    tapOn(shop()->getTabButton(2));
    EXPECT_EQ(sent(), (std::vector<std::string>{"backpack a,b,g"}));

    fromServer(62, kHat);
    const ShopScrollLayer* items = shop()->getScrollLayer(2);
    ASSERT_NE(items, nullptr);
    const engine::Point hat = items->convertToWorldSpace(shop_layout::cellCentre(0, items->getViewSize()));
    tap(hat);
    // The second tap on the same spot takes the hat off again. No server answer comes between the
    // taps, so the client itself remembers that the hat is worn.
    tap(hat);
    EXPECT_EQ(sent(), (std::vector<std::string>{"backpack a,b,g", "use_item_socket 88123",
                                                "reset_item_socket accessory"}));

    tapOn(shop()->getTabButton(3));
    // Key 62 answers for tab 3 as well as tab 2. The ticket must fill list 3 and leave the hat in
    // list 2, so each holds one item.
    fromServer(
        62,
        R"([{"name":"Ticket","id":"88200","itemid":"C-100301","count":2,"itemtype":"l","expire":-1,"backpack":"l"}])");
    ShopData* data = GameGlobal::dataModal->shopData();
    EXPECT_EQ(data->getShopItemArrayByType(2)->count(), 1u) << "the items tab still lists the hat";
    EXPECT_EQ(data->getShopItemArrayByType(3)->count(), 1u);

    tapOn(shop()->getTabButton(1));
    fromServer(63, kHat);
    const ShopScrollLayer* extend = shop()->getScrollLayer(1);
    ASSERT_NE(extend, nullptr);
    tap(extend->convertToWorldSpace(shop_layout::cellCentre(0, extend->getViewSize())));
    advance(ShopDialogLayer::kScaleInSeconds + 0.05);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getWholeTableButton(), nullptr) << "an extension has one button";
    tapOn(dialog()->getBuyButton());
    EXPECT_EQ(sent(), (std::vector<std::string>{"backpack a,b,g", "use_item_socket 88123",
                                                "reset_item_socket accessory", "backpack l",
                                                "extend_livetime_backpack", "buy_extend_livetime 88123"}));

    // This answer is an object with a code, unlike the array that answers a purchase.
    fromServer(64, R"({"code":1})");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), LocalizedStringFromTable("延效成功", "gameString"));
}

TEST_F(ShopLobbyFlows, ARefusalShowsTheServersTextAndRefreshesNothing)
{
    fromServer(57, R"([0,"庫存不足"])");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), "庫存不足");
    // The wait is well past the 0.55 seconds by which a successful purchase has sent its refresh.
    advance(1.5);
    EXPECT_TRUE(sent().empty());
}

} // namespace
