// The table: seats, limits and the queue of table messages.
#pragma once

#include "core/SocketKey.h"
#include "engine/base/RefPtr.h"

class MvDataQueue;

class GameData : public SocketMessageHandler {
public:
    /// Creates the replay queue, so the engine's director must exist.
    GameData();
    ~GameData() override;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    /// The table's message entry. A message that arrives while the
    /// application is in the background is stored by the replay queue, which
    /// hands it back here after the return.
    void processKeyValue(SocketKey key, const char* text) override;

    /// The replay queue for messages that arrive in the background.
    MvDataQueue* getDataQueue() const { return dataQueue_.get(); }

private:
    engine::RefPtr<MvDataQueue> dataQueue_;
};
