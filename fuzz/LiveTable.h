// A running table scene for the table fuzzer: the scene, its table layer as the table data's target, frames.
#pragma once

#include "engine/base/RefPtr.h"

#include <functional>
#include <string>

class GameData;
class GameLayer;
class GameScene;

namespace fuzz {

/// Opens a table as the lobby does: a new table scene becomes the running
/// scene and enters on the next frame, with its table layer receiving the
/// table data's messages. Needs a registry for its whole life (open it after
/// `beginInput`, close it before `endInput`): the scene and its layers reach
/// the data objects when they enter and when they leave.
class LiveTable {
public:
    /// `account` is the user's own account, so seat data can seat the user;
    /// `frameEnded` runs after every frame, as the host's main loop does its own work.
    LiveTable(const char* account, std::function<void()> frameEnded);
    /// Leaves the table for an empty scene and plays the frame that removes it.
    ~LiveTable();
    LiveTable(const LiveTable&) = delete;
    LiveTable& operator=(const LiveTable&) = delete;

    /// The table layer this table opened with, or null once it is no longer
    /// the live one in the running scene (the table was left or replaced).
    GameLayer* layer() const;
    GameData& data() const;

    /// One server message through the table data's entry.
    void deliver(int key, const std::string& text) const;
    /// Frames of 1/60 s until at least `seconds` have passed.
    void playFrames(double seconds) const;
    /// One frame of 1/60 s.
    void playFrame() const;

private:
    std::function<void()> frameEnded_;
    engine::RefPtr<GameScene> scene_;
    GameLayer* layer_ = nullptr;
};

} // namespace fuzz
