// The action bar's tests: a seated user at a table on the phone screen the
// desktop host opens (1280 x 720 pixels, 512 x 288 design points), the bar
// above the table, and the points where the layout puts each button.
#pragma once

#include "support/TableFixture.h"

#include "core/NotificationNames.h"
#include "core/SocketKey.h"
#include "data/GameData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "table/GameLayer.h"
#include "table/PokerCard.h"
#include "table/PokersLayer.h"
#include "table/UILayer.h"
#include "toolkit/LayoutUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace action_bar_test {

/// The screen: W = 512, H = 288; the screen bonus is bw = 80, bh = 0.
inline constexpr double kScreenWidth = 512;
inline constexpr double kScreenHeight = 288;

/// Where the layout puts each button on that screen.
inline constexpr engine::Point kBackPoint{18.5, 269.5};
inline constexpr engine::Point kRulesPoint{495, 269.5};
inline constexpr engine::Point kBetPoint{498, 56.7};
inline constexpr engine::Point kInsuranceNoPoint{381, 15.5};
inline constexpr engine::Point kInsuranceYesPoint{466.5, 15.5};
// Five buttons of W / 5 - 3 points with 3 between them, centred on W / 2.
inline constexpr engine::Point kStandPoint{51.2, 15.5};
inline constexpr engine::Point kSurrenderPoint{153.6, 15.5};
inline constexpr engine::Point kSplitPoint{256, 15.5};
inline constexpr engine::Point kDoublePoint{358.4, 15.5};
inline constexpr engine::Point kHitPoint{460.8, 15.5};
// The option menu's column, once it is open.
inline constexpr engine::Point kOptionClosePoint{56.5, 266.5};
inline constexpr engine::Point kOptionStandPoint{56.5, 236.5};
inline constexpr engine::Point kOptionReplacePoint{56.5, 206.5};
inline constexpr engine::Point kOptionLobbyPoint{56.5, 176.5};

/// The decision buttons by the names the bar offers them under.
inline engine::Point decisionPoint(const std::string& name)
{
    if (name == "hit") return kHitPoint;
    if (name == "stand") return kStandPoint;
    if (name == "double") return kDoublePoint;
    if (name == "split") return kSplitPoint;
    if (name == "surrender") return kSurrenderPoint;
    if (name == "insurance") return kInsuranceYesPoint;
    if (name == "no insurance") return kInsuranceNoPoint;
    ADD_FAILURE() << "no button " << name;
    return {};
}

inline constexpr int kMySeat = 1;

class ActionBarTable : public testing_support::TableFixture {
protected:
    engine::Size frameSize() const override { return {1280, 720}; }

    void SetUp() override
    {
        TableFixture::SetUp();
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            kScreenWidth, kScreenHeight, engine::ResolutionPolicy::NoBorder);
        LayoutUtility::setScreenBonus(engine::Size{432, 288});
    }

    void TearDown() override
    {
        TableFixture::TearDown();
        LayoutUtility::nScreen_Bonus_Width = 0;
        LayoutUtility::nScreen_Bonus_Height = 0;
    }

    /// The user in seat 1 with the bar above the table, as the table scene
    /// places it, entered.
    UILayer& openBar()
    {
        openTable(kMySeat);
        UILayer* bar = UILayer::create();
        bar->setPosition(engine::Director::getInstance()->getVisibleOrigin());
        table().getParent()->addChild(bar, 1);
        frame();
        // The betting panel is built open and covers the bar's right side;
        // the bar's own tests start once it has slid out.
        engine::NotificationCenter::getInstance()->postNotification(
            notification_names::NotifyCloseUIBetLayer);
        advance(0.6);
        return *bar;
    }
    UILayer& bar() { return *UILayer::uiLayer(); }

    /// A card lying face up (or down, for the empty code) at a place of a hand.
    void lay(int seat, int hand, int index, const std::string& code)
    {
        PokerCard* card = pokers().readPokerByIndex(seat, hand, index);
        ASSERT_NE(card, nullptr) << seat << " " << hand << " " << index;
        card->setGameColor(code);
    }

    void setMoney(long long money, long long stake)
    {
        profile().setCMoney(money);
        data().seatBets[kMySeat] = stake;
    }

    /// Each message through the table data, the engine run until it is idle.
    void play(const std::vector<std::pair<SocketKey, const char*>>& messages)
    {
        for (const auto& [key, text] : messages) {
            send(key, text);
            for (int frame = 0; frame < 600 && table().getIsBusy(); ++frame)
                frames(1);
        }
    }

    /// The table of room type 2 with the user (alice01@an) in seat 1 beside Bob.
    void seatMe()
    {
        profile().setAccount("alice01@an");
        play(
            {{70,
              R"({"NO":2,"roomparam":{"name":"t","bet_min":100,"bet_max":5000,"enter_min":1000,"enter_max":500000,"vip":0,"chips":[100,500,1000]}})"},
             {72,
              R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,"cmoney":80000},{"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f","level":12,"cmoney":250000}])"}});
    }

    /// A new round in which the user has bet 1,000.
    void betThisRound() { play({{80, ""}, {81, "1 1000"}}); }

    /// The lines sent since the last call.
    std::vector<std::string> newLines()
    {
        std::vector<std::string> lines = sentLines();
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(std::min(seen_, lines.size())),
                                       lines.end());
        seen_ = lines.size();
        return fresh;
    }

    static void postNotice(const char* name, engine::RefCounted* object = nullptr)
    {
        engine::NotificationCenter::getInstance()->postNotification(name, object);
    }

    /// The titles of the message boxes shown so far.
    static std::vector<std::string> boxTitles()
    {
        std::vector<std::string> titles;
        for (const auto& call :
             dynamic_cast<engine::RecordingMessageBox&>(engine::getMessageBoxBackend()).calls())
            titles.push_back(call.title);
        return titles;
    }

private:
    std::size_t seen_ = 0;
};

} // namespace action_bar_test
