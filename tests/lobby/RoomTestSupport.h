// The room list's harness: a registry, the usual host, the pack's sheets, a running lobby with the list
// pushed on its stack, regions made to order, and readable forms of the rows.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"
#include "support/UsualHost.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyDialogParam.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RegionParam.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/RoomCell.h"
#include "lobby/RoomLayer.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace room_test {

/// A region as the game settings would give it; only what a case sets differs from the defaults.
struct RoomFigures {
    const char* name = "room";
    std::int64_t betMin = 100;
    std::int64_t betMax = 5000;
    std::int64_t enterMin = 1000;
    float hot = 0;
    bool vip = false;
    int cantRes = 0;
    const char* cantMessage = "";
    int levelMin = 0;
};

class RoomFixture : public testing_support::GameFixture {
protected:
    /// Twice the design size, so the visible area is exactly 512 x 288.
    engine::Size frameSize() const override { return {1024, 576}; }

    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            512, 288, engine::ResolutionPolicy::NoBorder);
        registerUsualHost();
        GameGlobal::initDataModal();
        engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        lobby_ = LobbyScene::scene();
        engine::Director::getInstance()->runWithScene(lobby_);
        frame();
        // What the lobby asks for as it enters is its own: the list's lines come after.
        host().clearCalls();
        recorder_.emplace();
    }
    void TearDown() override
    {
        recorder_.reset();
        GameFixture::TearDown();
    }

    ProfileParam& profile() { return *GameGlobal::dataModal->profileData()->getProfileParam(); }
    LobbyInfo& lobbyInfo() { return *GameGlobal::dataModal->lobbyInfo(); }

    /// Appends regions in settings order, numbered from 1 on.
    void addRegions(const std::vector<RoomFigures>& rooms)
    {
        for (const RoomFigures& room : rooms) {
            auto region = std::make_unique<RegionParam>();
            region->setName(room.name);
            region->setBetMin(room.betMin);
            region->setBetMax(room.betMax);
            region->setEnterMin(room.enterMin);
            region->setHotRating(room.hot);
            region->setIsVip(room.vip);
            region->setCantRes(room.cantRes);
            region->setCantMessage(room.cantMessage);
            region->setLevelMin(room.levelMin);
            region->setRoomNo(++roomCount_);
            profile().addRegionParam(std::move(region));
        }
    }

    /// The list pushed on the lobby's stack without a slide, entered.
    RoomLayer& openList(bool quick = false)
    {
        RoomLayer* list = RoomLayer::create(quick);
        EXPECT_NE(list, nullptr);
        lobby_->pushToLayerByLayer(list, false, false);
        frames(2);
        return *list;
    }

    /// The cell showing row `index`, or null when it is not in view.
    static RoomCell* row(const RoomLayer& list, unsigned index)
    {
        return dynamic_cast<RoomCell*>(list.getTableView()->cellAtIndex(index));
    }
    /// The names the rows show, top first (empty for blank rows).
    static std::vector<std::string> rowNames(const RoomLayer& list)
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < list.getRowCount(); ++i) {
            const RoomCell* cell = row(list, i);
            names.push_back(cell ? cell->getNameLabel()->getString() : "<not in view>");
        }
        return names;
    }
    /// The world point at the middle of row `index`.
    static engine::Point rowCentre(const RoomLayer& list, unsigned index)
    {
        const RoomCell* cell = row(list, index);
        const engine::Size size = cell->getContentSize();
        return cell->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2});
    }
    static engine::Point worldPosition(const engine::Node& node)
    {
        return node.getParent()->convertToWorldSpace(node.getPosition());
    }

    bool loadingViewShown() const
    {
        return engine::Director::getInstance()->getRunningScene()->getChildByTag(MvAdLoadingLayer::kTag) !=
               nullptr;
    }
    /// The dialogs asked for, as "kind text".
    std::vector<std::string> dialogs() const
    {
        std::vector<std::string> asked;
        for (const auto& post : recorder_->posts()) {
            if (post.name != "NotifyShowLobbyDialog") continue;
            const auto* param = dynamic_cast<LobbyDialogParam*>(post.object.get());
            asked.push_back(param ? std::to_string(param->getDialogType()) + " " + param->getDialogString()
                                  : "<no param>");
        }
        return asked;
    }
    std::vector<std::string> sent() const { return testing_support::sentLines(host_()); }

    LobbyScene* lobby_ = nullptr;
    std::optional<testing_support::NotificationRecorder> recorder_;

private:
    const host::InProcessHost& host_() const { return const_cast<RoomFixture*>(this)->host(); }
    int roomCount_ = 0;
};

} // namespace room_test
