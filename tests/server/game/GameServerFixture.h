// A GameServer on a recording outbox and recording tables, logging to memory.
#pragma once

#include "server/game/GameServer.h"
#include "server/game/JsonText.h"
#include "tests/server/game/ServerTestDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace server::testing {

class GameServerFixture : public ::testing::Test {
protected:
    GameServerFixture() { config.log = open_memstream(&logBuffer_, &logSize_); }
    ~GameServerFixture() override
    {
        server_.reset();
        std::fclose(config.log);
        std::free(logBuffer_);
    }

    /// The server, started with `config` on first use.
    GameServer& game()
    {
        if (!server_) server_ = std::make_unique<GameServer>(config, outbox, tables.factory());
        return *server_;
    }
    /// Connects `client`, logs it in to `account` (password "pw") and forgets
    /// what was sent.
    void loginAs(ClientId client, const std::string& account)
    {
        game().connected(client);
        game().receive(client, "login_account [\"" + account + "\",\"pw\"]");
        ASSERT_EQ(outbox.keysTo(client), (std::vector<int>{3, 28})) << account;
        outbox.clear();
    }
    std::string logText()
    {
        std::fflush(config.log);
        return std::string(logBuffer_, logSize_);
    }
    static Json::Value json(const std::string& text)
    {
        const std::optional<Json::Value> value = parseJson(text);
        EXPECT_TRUE(value) << text;
        return value.value_or(Json::Value());
    }

    ServerConfig config;
    RecordingOutbox outbox;
    RecordingTables tables;

private:
    char* logBuffer_ = nullptr;
    std::size_t logSize_ = 0;
    std::unique_ptr<GameServer> server_;
};

} // namespace server::testing
