/*
 * Walks the client's message list with a cursor of its own and sends the reply a key calls for, so
 * each message is handled once while received() can still list them all.
 */
#include "tests/e2e/RawPlayer.h"

#include <cstdio>

namespace e2e {

RawPlayer::RawPlayer(asio::io_context& io, unsigned short port, const std::string& account)
    : client_(io, port)
{
    if (!account.empty()) send("login_account [\"" + account + "\",\"pw\"]");
}

std::deque<std::string> RawPlayer::received(std::size_t from) const
{
    std::deque<std::string> lines;
    const auto& messages = client_.messages();
    for (std::size_t i = from; i < messages.size(); ++i)
        lines.push_back(std::to_string(messages[i].key) + " " + messages[i].text);
    return lines;
}

void RawPlayer::react()
{
    const auto& messages = client_.messages();
    // The cursor moves on even while answering is off, so a message passed over then stays
    // unanswered after setAnswering(true).
    for (; handled_ < messages.size(); ++handled_) {
        const server::net::Message& message = messages[handled_];
        if (message.key == 71) {
            seat_ = std::atoi(message.text.c_str());
            continue;
        }
        if (!answering_ || client_.closed()) continue;
        switch (message.key) {
        case 83:
            send("ST_HD deal_ok");
            break;
        case 87:
            send("ST_HD insurance 0");
            break;
        case 82: {
            int seat = -1, hand = -1, seconds = 0;
            // "82 1 1 15" gives seat 1, hand 1, 15 seconds; a turn of another seat takes nothing
            // from decisions_.
            if (std::sscanf(message.text.c_str(), "%d %d %d", &seat, &hand, &seconds) != 3 || seat != seat_)
                break;
            std::string decision = "stand";
            if (!decisions_.empty()) {
                decision = decisions_.front();
                decisions_.pop_front();
            }
            // An empty entry is used up without a line, which leaves the turn open.
            if (!decision.empty()) send("ST_HD " + decision);
            break;
        }
        case 96:
            send("ST_HD end_ok");
            break;
        default:
            break;
        }
    }
}

} // namespace e2e
