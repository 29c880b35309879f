/*
 * Counts a client's lines per whole second of the caller's clock and turns the count into a
 * verdict.
 */
#include "server/net/FloodGate.h"

#include <cmath>

namespace server::net {

FloodGate::Verdict FloodGate::admit(ClientId client, double now)
{
    const auto second = static_cast<std::int64_t>(std::floor(now));
    Count& count = clients_[client];
    if (count.second != second || count.lines == 0) count = Count{second, 0, false};
    if (++count.lines <= limit_) return Verdict::Pass;
    if (count.logged) return Verdict::Drop;
    count.logged = true;
    return Verdict::DropAndLog;
}

} // namespace server::net
