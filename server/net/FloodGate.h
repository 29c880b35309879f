// How many lines a client may send in one second of the server's clock.
#pragma once

#include "server/game/ServerTypes.h"

#include <cstdint>
#include <map>

namespace server::net {

class FloodGate {
public:
    explicit FloodGate(int linesPerSecond = 100) : limit_(linesPerSecond) {}

    enum class Verdict {
        Pass,
        /// Over the limit; the first line dropped in that second is to be logged.
        DropAndLog,
        Drop,
    };
    /// Counts a line of `client` at `now` (seconds of the server's clock):
    /// past the limit, the rest of that whole second's lines are dropped.
    Verdict admit(ClientId client, double now);
    void forget(ClientId client) { clients_.erase(client); }

private:
    struct Count {
        std::int64_t second = 0;
        int lines = 0;
        bool logged = false;
    };
    int limit_;
    std::map<ClientId, Count> clients_;
};

} // namespace server::net
