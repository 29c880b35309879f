// The seat tests' fixture: the table fixture with the seat pictures, loose files and seat updates.
#pragma once

#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "engine/render/TestImages.h"
#include "toolkit/DownloadTestSupport.h"

#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/ProfileParam.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Analytics.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"
#include "table/GameLayer.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace seat_test {

using test_support::PrintTo;

/// Frames of the seat pictures, each a labelled size so a test can tell them apart.
struct FrameSize {
    const char* name;
    int width;
    int height;
};
inline constexpr FrameSize kSeatFrames[] = {
    {"game_bg_player.png", 30, 20},    {"common_headpic.png", 20, 20},  {"photo_male.png", 22, 22},
    {"photo_female.png", 24, 24},      {"game_users_gift.png", 12, 12}, {"ani_word_split.png", 30, 10},
    {"ani_word_surrend.png", 30, 10},  {"ani_word_double.png", 30, 10}, {"ani_word_insurance.png", 30, 10},
    {"game_bg_time_count.png", 10, 4}, {"game_bg_time.png", 10, 4},     {"btn_sit.png", 52, 30},
};

inline constexpr const char* kMyAccount = "me@example";

class SeatFixture : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        for (const FrameSize& frame : kSeatFrames)
            registerFrame(frame.name, frame.width, frame.height);
        // Loose files (the circle, accessory pictures) are looked up in the writable folder too.
        engine::FileUtils::getInstance()->addSearchPath(writablePath());
        profile().setAccount(kMyAccount);
    }
    void TearDown() override
    {
        // A photo or picture request still out holds its requester: end each as a failure.
        download_test::TransferDesk().failEverything();
        TableFixture::TearDown();
    }

    static void registerFrame(const char* name, int width, int height)
    {
        const testing_support::Bytes png = testing_support::makePng(width, height);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(
            engine::Image::createWithImageData(std::span<const std::uint8_t>(png)),
            std::string("frame:") + name);
        ASSERT_NE(texture, nullptr) << name;
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect{0, 0, double(width), double(height)}), name);
    }

    /// A file under the writable folder, found through the search paths.
    void putFile(const std::string& relative, const testing_support::Bytes& bytes)
    {
        const std::filesystem::path path = std::filesystem::path(writablePath()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    /// The server's seat list (key 72), then the seats' refresh that the engine runs for it.
    void seatUpdate(const char* json)
    {
        send(72, json);
        players().setPlayerDatas();
    }

    Player& seat(int index)
    {
        Player* player = players().getPlayerByPos(index);
        if (!player) ADD_FAILURE() << "no box for seat " << index;
        return *player;
    }

    static engine::RecordingSoundEngine& sound()
    {
        return dynamic_cast<engine::RecordingSoundEngine&>(engine::getSoundEngine());
    }
    static const engine::RecordingAnalytics& analytics()
    {
        return dynamic_cast<const engine::RecordingAnalytics&>(engine::getAnalytics());
    }
    static int analyticsCount(const std::string& event)
    {
        int count = 0;
        for (const engine::AnalyticsCall& call : analytics().calls())
            if (call.text == event) ++count;
        return count;
    }
    /// How many times the host was asked to vibrate.
    std::size_t vibrations() { return host().callsOf("vibration_").size(); }
    std::size_t hurrySounds()
    {
        std::size_t count = 0;
        for (const engine::EffectPlay& effect : sound().effects())
            if (effect.path == "Music/Effect/clockhurry.mp3") ++count;
        return count;
    }
};

} // namespace seat_test
