// Another player at the library's table: a client of the test's own on its
// own loopback socket, speaking the line protocol as a client would.
#pragma once

#include "tests/server/net/LoopbackClient.h"

#include <asio/io_context.hpp>

#include <cstddef>
#include <deque>
#include <string>

namespace e2e {

class RawPlayer {
public:
    /// Connects at once; logs in with `account` unless it is empty.
    RawPlayer(asio::io_context& io, unsigned short port, const std::string& account);

    void send(const std::string& line) { client_.sendLine(line); }
    /// Decisions for its own turns, in order ("hit", "stand"...; "" leaves that turn unanswered); a turn
    /// with none left stands.
    void decide(std::deque<std::string> decisions) { decisions_ = std::move(decisions); }
    /// While false it answers nothing: a client that went quiet.
    void setAnswering(bool answering) { answering_ = answering; }

    /// Answers what arrived since the last call, as a client does: "ST_HD deal_ok"
    /// on a new shoe (83), "ST_HD insurance 0" on an offer (87), its next
    /// decision on its own turn (82), "ST_HD end_ok" on the round's end (96).
    void react();

    /// The seat it was last given (71), -1 when none.
    int seat() const { return seat_; }
    int count(int key) const { return client_.count(key); }
    bool closed() const { return client_.closed(); }
    void close() { client_.close(); }
    server::testing::LoopbackClient& client() { return client_; }
    /// The messages since `from`, as "key text".
    std::deque<std::string> received(std::size_t from = 0) const;

private:
    server::testing::LoopbackClient client_;
    std::deque<std::string> decisions_;
    std::size_t handled_ = 0;
    int seat_ = -1;
    bool answering_ = true;
};

} // namespace e2e
