// The betting panel's fixture: a running table with a room of chosen chip steps and limits, the user's money
// and level, and the panel over the table.
#pragma once

#include "TableArtFixture.h"

#include "data/GameData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "table/GameLayer.h"
#include "table/UIBetLayer.h"
#include "toolkit/MoneyUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui_bet_layer_test {

using Button = UIBetLayer::Button;

/// What the room and the user bring to the panel.
struct Room {
    std::int64_t small = 100;
    std::int64_t middle = 500;
    std::int64_t large = 1000;
    std::int64_t tableMax = 5000;
    std::int64_t limit = 0;
    std::int64_t money = 100000;
    int level = 20;
};

class UIBetLayerFixture : public table_art_test::TableArtFixture {
protected:
    void SetUp() override
    {
        TableArtFixture::SetUp();
        if (opensBareTable()) openTable();
    }
    /// A bare table layer in a scene of its own; a fixture that runs the whole table scene says no.
    virtual bool opensBareTable() const { return true; }

    /// The room's entry as the server sends it; the steps go in through the
    /// table data's setters, so a room may have steps the server never sends.
    void enterRoom(const Room& room)
    {
        const std::string entry = R"({"NO":2,"roomparam":{"name":"Normal","bet_min":100,"bet_max":)" +
                                  std::to_string(room.tableMax) + "}}";
        send(70, entry.c_str());
        data().setSmallBetMoney(room.small);
        data().setMiddleBetMoney(room.middle);
        data().setLargeBetMoney(room.large);
        data().setLimitBet(room.limit);
        profile().setCMoney(room.money);
        profile().setLevel(room.level);
    }

    /// The panel over the table; not a first visit unless asked.
    UIBetLayer& openPanel(const Room& room, bool firstVisit = false)
    {
        enterRoom(room);
        if (!firstVisit) engine::UserDefault::getInstance()->setBoolForKey(UIBetLayer::kFirstVisitKey, false);
        UIBetLayer* panel = UIBetLayer::create();
        EXPECT_NE(panel, nullptr);
        table().getParent()->addChild(panel, 10);
        return *panel;
    }

    static double visibleWidth() { return engine::Director::getInstance()->getVisibleSize().width; }
    /// Where the open panel rests: its strip ends at the right edge.
    static double openX(const UIBetLayer& panel)
    {
        return visibleWidth() - panel.getBackground()->getContentSize().width;
    }

    /// The world point at the centre of a button.
    static engine::Point buttonPoint(const UIBetLayer& panel, Button button)
    {
        const engine::MenuItemSprite* item = panel.getButton(button);
        EXPECT_NE(item, nullptr);
        return item ? item->getParent()->convertToWorldSpace(item->getPosition()) : engine::Point{};
    }

    static void press(UIBetLayer& panel, Button button)
    {
        switch (button) {
        case Button::SmallChip:
            panel.menuLeftChipTouched();
            break;
        case Button::MiddleChip:
            panel.menuCenterChipTouched();
            break;
        case Button::LargeChip:
            panel.menuRightTouched();
            break;
        case Button::Clean:
            panel.menuCleanTouched();
            break;
        case Button::Confirm:
            panel.menuConfirmTouched();
            break;
        }
    }

    /// The texts of the short table alerts posted so far.
    std::vector<std::string> alerts()
    {
        std::vector<std::string> texts;
        for (const auto& post : posts().posts()) {
            if (post.name != "NotifyGameSimpleAlert") continue;
            const auto* text = dynamic_cast<const engine::BoxedString*>(post.object.get());
            texts.push_back(text ? text->getValue() : "");
        }
        return texts;
    }

    static std::vector<std::string> messageBoxTexts()
    {
        std::vector<std::string> texts;
        const auto* boxes = dynamic_cast<const engine::RecordingMessageBox*>(&engine::getMessageBoxBackend());
        if (!boxes) return texts;
        for (const engine::MessageBoxCall& call : boxes->calls())
            texts.push_back(call.text);
        return texts;
    }
};

} // namespace ui_bet_layer_test
