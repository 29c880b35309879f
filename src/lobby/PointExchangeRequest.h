// The server command that converts Mv points to chips.
#pragma once

namespace point_exchange_request {

/// "gpoint2gmoney [<points>]": converts that many points; the answer is message 48.
void send(int points);

} // namespace point_exchange_request
