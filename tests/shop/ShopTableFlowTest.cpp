// A gift at the table as one flow: the user in seat 1 taps Bob's gift button, the shop opens as a gift shop,
// asks for the mall list, and "立刻買" sends the gift and closes the shop; the box of the answer shows on top
// and the backpack is asked for again half a second later.
#include "support/TableFixture.h"

#include "bridge/HostEntries.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/widgets/MenuItem.h"
#include "shop/ShopDialogLayer.h"
#include "shop/ShopLayer.h"
#include "shop/ShopLayout.h"
#include "shop/ShopMessageLayer.h"
#include "shop/ShopScrollLayer.h"
#include "table/GameLayer.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"

#include "ShopDialogTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr char kTableStore[] = R"(store ["A","B","C","M","N","U"])";
// With a single entry the rose is sure to be in cell 0. The gift line further down carries its
// mallid, M20031, not its itemid.
constexpr char kTableRose[] =
    R"([{"name":"%E7%8E%AB%E7%91%B0","itemid":"C-100231","mallid":"M20031","cmoney":1000,"tag":"N1","description":"Rose","count":1,"malltype":"M","itemtype":"b","livetime":30}])";

// Brings up a running table with the user seated, then offers helpers to speak as the server, tap
// nodes and read the lines sent since a given moment.
class ShopTableFlow : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // The pictures and the profile are put in place before the scene is created. The money
        // matches Alice's entry in the player list below.
        shop_dialog_test::copyStorePictures();
        profile().setAccount("alice01@an");
        profile().setCMoney(250000);
        scene_ = GameScene::scene();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        // Seated in seat 1 between Bob and Carol.
        for (
            const auto& [key, text] : std::vector<std::pair<SocketKey, const char*>>{
                {70,
                 R"({"NO":2,"roomparam":{"name":"一般桌","bet_min":100,"bet_max":5000,"enter_min":1000,"enter_max":500000,"vip":0,"chips":[100,500,1000]}})"},
                {71, "-1"},
                {71, "1"},
                {72,
                 R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,"cmoney":80000},{"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f","level":12,"cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"","accessory":"","gender":"f","level":3,"cmoney":30000}])"}}) {
            // The messages build on each other, so each one waits until the table is no longer
            // busy. The limit of 600 frames keeps a table that stays busy from hanging the test.
            send(key, text);
            for (int i = 0; i < 600 && table().getIsBusy(); ++i)
                frames(1);
        }
        // Gives what the last message set going three more seconds before a test starts to tap.
        advance(3);
    }

    // Goes through the bridge's entry point, so the message takes the route of a real one from the
    // host instead of calling the shop data directly.
    static void fromServer(SocketKey key, const char* text)
    {
        host_entry::processKeyValue(host_entry::MessageReceiver::ShopData, key, text);
    }
    void tapOn(const engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2}));
    }
    // Looks at direct children and returns the first of type T, without going deeper. A null
    // parent gives null, so a failed lookup can be passed on and caught by the next assertion.
    template <class T> T* childOf(const engine::Node* parent) const
    {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // The start is cut to the number of lines, so a start past the end gives an empty list instead
    // of an invalid range.
    std::vector<std::string> linesSince(std::size_t start) const
    {
        const std::vector<std::string> lines = sentLines();
        return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(start, lines.size())),
                                        lines.end());
    }

    // Borrowed from GameScene::scene(); the fixture does not delete it.
    GameScene* scene_ = nullptr;
};

TEST_F(ShopTableFlow, AGiftForBobFromHisSeat)
{
    // Seating the players has already sent lines and posted notifications. Remembering the count
    // and clearing the posts leaves what the gift causes.
    const std::size_t start = sentLines().size();
    posts().clear();
    // Position 0 is Bob, the first entry of the player list; the user is at 1.
    tapOn(players().getPlayerByPos(0)->getGiftButton());
    advance(ShopLayer::kScaleInSeconds + 0.05);
    // The notification carries the receiver's account, and the shop must end up with the same one
    // as its send id.
    auto* shown = dynamic_cast<engine::BoxedString*>(posts().lastObject("NotifyShowShop"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getValue(), "bob77@an");
    ShopLayer* shop = childOf<ShopLayer>(scene_);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopOpenType(), 2);
    EXPECT_EQ(shop->getSendID(), "bob77@an");
    EXPECT_EQ(linesSince(start), (std::vector<std::string>{kTableStore}));

    fromServer(56, kTableRose);
    const ShopScrollLayer* mall = shop->getScrollLayer(0);
    ASSERT_NE(mall, nullptr);
    tap(mall->convertToWorldSpace(shop_layout::cellCentre(0, mall->getViewSize())));
    advance(ShopDialogLayer::kScaleInSeconds + 0.05);
    ShopDialogLayer* dialog = childOf<ShopDialogLayer>(shop);
    ASSERT_NE(dialog, nullptr);
    // The button for the whole table is there but is not tapped, so the gift line below must list
    // Bob alone.
    ASSERT_NE(dialog->getWholeTableButton(), nullptr);
    tapOn(dialog->getBuyButton());
    EXPECT_EQ(linesSince(start),
              (std::vector<std::string>{kTableStore, R"(send_gift [["bob77@an"],M20031])"}));
    // The close is posted during the tap, while the shop gets up to a second to leave the scene.
    EXPECT_EQ(posts().count("NotifyShopBuyClose"), 1u);
    advance(1);
    EXPECT_EQ(childOf<ShopLayer>(scene_), nullptr) << "the shop closed with the dialog";

    // The answer comes when the shop is already gone, so its box has to hang on the scene itself.
    fromServer(57, "[1]");
    auto* box = dynamic_cast<ShopMessageLayer*>(scene_->getChildByTag(ShopMessageLayer::kTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), INT_MAX);
    // The two steps enclose the half second: at 0.45 there are still two lines, and at about 0.55
    // both backpack requests have followed.
    advance(0.45);
    EXPECT_EQ(linesSince(start).size(), 2u);
    advance(0.1);
    EXPECT_EQ(linesSince(start), (std::vector<std::string>{kTableStore, R"(send_gift [["bob77@an"],M20031])",
                                                           "moods_backpack", "act_moods_backpack"}));
}

} // namespace
