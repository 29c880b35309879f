// The fixture of the table's tests: a registry, the usual host, the table's
// pictures, and a running scene that holds one table layer with its sub-layers.
#pragma once

#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "core/SocketKey.h"

#include <optional>
#include <string>
#include <vector>

class ChipsLayer;
class GameData;
class GameLayer;
class GameTipsLayer;
class PlayersLayer;
class PokersLayer;
class ProfileParam;
class ResultLayer;
class ScoreLayer;
class SitsLayer;
namespace engine {
class Scene;
}

namespace testing_support {

class TableFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Puts a new table layer into a running scene (replacing the one of an
    /// earlier call) and steps one frame, so the layer has entered. With
    /// `mySeat` other than 0 the user is seated there (after a -1), as the
    /// server announces it.
    GameLayer& openTable(int mySeat = 0);

    GameLayer& table();
    PokersLayer& pokers();
    ChipsLayer& chips();
    PlayersLayer& players();
    ScoreLayer& scores();
    ResultLayer& results();
    SitsLayer& sits();
    /// The coaching bubble on the table layer, or null.
    GameTipsLayer* shownTip();

    GameData& data();
    ProfileParam& profile();
    /// A server message through the table data's entry.
    void send(SocketKey key, const char* text);
    /// Every line sent to the server so far.
    std::vector<std::string> sentLines() const;
    /// Every notification posted since SetUp.
    NotificationRecorder& posts() { return *recorder_; }

private:
    engine::Scene* scene_ = nullptr;
    std::optional<NotificationRecorder> recorder_;
};

} // namespace testing_support
