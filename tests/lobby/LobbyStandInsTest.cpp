// The stand-ins of the screens the lobby opens: each reports how it was made; the ones that need their
// record make nothing without it.
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyEventParam.h"
#include "data/LobbyInfo.h"
#include "data/LobbyNotifyParam.h"
#include "data/PurchaseData.h"
#include "lobby/EventLayer.h"
#include "lobby/LobbyActionListLayer.h"
#include "lobby/LobbyDailyLayer.h"
#include "lobby/LobbyInviteDialogLayer.h"
#include "lobby/LobbyProfileNode.h"
#include "lobby/LobbyPromotionLayers.h"
#include "lobby/MessageNodes.h"
#include "lobby/StepUpLayers.h"
#include "login/RegisterConvertLayer.h"
#include "login/VerifyLayer.h"
#include "settings/SettingLayer.h"
#include "shop/PurchaseLayer.h"
#include "social/AchieveLayer.h"
#include "social/RankListLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using LobbyStandIns = testing_support::GameFixture;

struct LobbyStandInCase {
    const char* name;
    std::function<const void*()> make;
    std::vector<std::string> recorded;
};

class LobbyStandIn : public LobbyStandIns, public testing::WithParamInterface<LobbyStandInCase> {};

TEST_P(LobbyStandIn, ReportsHowItWasMade)
{
    // The address is all that is needed, as the call record is looked up by it. This lets
    // unrelated classes share one table through const void*.
    const void* made = GetParam().make();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(standIns().callsOf(made), GetParam().recorded);
}

LobbyNotifyParam* noticeOf(const char* serial)
{
    LobbyNotifyParam* notice = LobbyNotifyParam::create();
    notice->setSerial(serial);
    return notice;
}

// The item number serves the same purpose for the event bubble: 12 comes back as
// "createWithEventMessage(12)".
LobbyEventParam* eventOf(int item)
{
    LobbyEventParam* event = LobbyEventParam::create();
    event->setItem(item);
    return event;
}

// Arguments appear in brackets after the method name, separated by spaces, and true is written as
// 1, so the marquee gives "createWithRect(50 45 412 14 1)". An events page made with a null
// address records plain "create", without brackets.
INSTANTIATE_TEST_SUITE_P(
    Screens, LobbyStandIn,
    testing::Values(
        LobbyStandInCase{"profile_strip", [] { return LobbyProfileNode::create(); }, {"create"}},
        LobbyStandInCase{"daily_award", [] { return LobbyDailyLayer::create(); }, {"create"}},
        LobbyStandInCase{"action_list", [] { return LobbyActionListLayer::create(); }, {"create"}},
        LobbyStandInCase{"invite_dialog", [] { return LobbyInviteDialogLayer::create(); }, {"create"}},
        LobbyStandInCase{"events_page",
                         [] { return EventLayer::create("https://events.example.test/"); },
                         {"create(https://events.example.test/)"}},
        LobbyStandInCase{
            "events_page_without_address", [] { return EventLayer::create(nullptr); }, {"create"}},
        LobbyStandInCase{"rank_list", [] { return RankListLayer::create(); }, {"create"}},
        LobbyStandInCase{"achievements", [] { return AchieveLayer::create(); }, {"create"}},
        LobbyStandInCase{"settings", [] { return SettingLayer::create(); }, {"create"}},
        LobbyStandInCase{"guest_conversion", [] { return RegisterConvertLayer::create(); }, {"create"}},
        LobbyStandInCase{"verification", [] { return VerifyLayer::create(); }, {"create"}},
        LobbyStandInCase{"verification_code", [] { return VerifyCodeLayer::create(); }, {"create"}},
        LobbyStandInCase{"purchase",
                         [] { return PurchaseLayer::createWithURL("https://store.example.test/"); },
                         {"createWithURL(https://store.example.test/)"}},
        LobbyStandInCase{"step_up", [] { return StepUpMainLayer::create(); }, {"create"}},
        LobbyStandInCase{"step_up_reward", [] { return StepUpRewardLayer::create(); }, {"create"}},
        LobbyStandInCase{"event_bubble",
                         [] { return MessageNode::createWithEventMessage(eventOf(12)); },
                         {"createWithEventMessage(12)"}},
        LobbyStandInCase{"coupon_bubble", [] { return MessageCouponNode::create(); }, {"create"}},
        LobbyStandInCase{"notice", [] { return LobbyNotifyLayer::create(noticeOf("n-9")); }, {"create(n-9)"}},
        LobbyStandInCase{"big_banner", [] { return LobbyBigBannerLayer::create(); }, {"create"}},
        LobbyStandInCase{"leave_dialog", [] { return LobbyBackDialogLayer::create(); }, {"create"}},
        LobbyStandInCase{"marquee",
                         [] { return LobbyMarqueeLayer::createWithRect(50, 45, 412, 14, true); },
                         {"createWithRect(50 45 412 14 1)"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The first two factories depend on their argument alone. The announcement takes none and looks in
// the shared registry, so it is tried in three states: no registry, a registry without an
// announcement, and one with it. The order matters, since each step adds to the state left by the
// one before.
TEST_F(LobbyStandIns, ThePopupsThatShowARecordNeedOne)
{
    EXPECT_EQ(LobbyNotifyLayer::create(nullptr), nullptr);
    EXPECT_EQ(MessageNode::createWithEventMessage(nullptr), nullptr);
    EXPECT_EQ(LobbyAnnounceLayer::create(), nullptr) << "no registry, no announcement";
    GameGlobal::initDataModal();
    EXPECT_EQ(LobbyAnnounceLayer::create(), nullptr) << "no announcement yet";
    // Fills the lobby record the way incoming data would, through its key and a JSON text. The
    // inner list holds the announcement, and after this the same create() call that gave null
    // returns a layer.
    GameGlobal::dataModal->lobbyInfo()->processKeyValue(32, R"([[1,"Title","Body","a-1"],0,"",""])");
    LobbyAnnounceLayer* announce = LobbyAnnounceLayer::create();
    ASSERT_NE(announce, nullptr);
    EXPECT_EQ(standIns().callsOf(announce), (std::vector<std::string>{"create"}));
}

TEST_F(LobbyStandIns, ThePurchaseQuestionsAreReported)
{
    PurchaseLayer::resetOldAccountName();
    // A static method has no object to be recorded under, so the call is filed under null, with
    // the class name as part of the text.
    EXPECT_EQ(standIns().count(nullptr, "PurchaseLayer::resetOldAccountName"), 1);
    GameGlobal::initDataModal();
    PurchaseData* purchases = GameGlobal::dataModal->purchaseData();
    // The question is answered and also recorded under the purchase data object itself. A fresh
    // registry has no failed purchase, so the answer is false.
    EXPECT_FALSE(purchases->checkHaveFailPurchase()) << "nothing is pending yet";
    EXPECT_EQ(standIns().count(purchases, "checkHaveFailPurchase"), 1);
}

} // namespace
