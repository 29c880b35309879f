// What the shop shows at a table: gifts to its seats and what a player wears.
#include "server/table/GameTableState.h"
#include "server/table/TableMessages.h"

#include <algorithm>

namespace server {

void GameTable::showGift(ClientId giver, const std::vector<std::string>& receivers, std::string_view itemId,
                         bool wearable)
{
    std::string seats;
    for (int seat = 0; seat < 3; ++seat) {
        const std::shared_ptr<Player>& holder = seats_[seat];
        if (!holder || holder->isBot()) continue;
        if (std::find(receivers.begin(), receivers.end(), holder->userid) == receivers.end()) continue;
        seats += (seats.empty() ? "" : ",") + std::to_string(seat);
    }
    // Nobody seated here got it: nothing for the table to show.
    if (seats.empty()) return;
    const Visitor* from = visitor(giver);
    const int giverSeat = from ? from->seat : -1;
    broadcast(wearable ? table::kWearableGift : table::kGift,
              std::to_string(giverSeat) + " [" + seats + "] " + std::string(itemId));
}

void GameTable::showAccessory(ClientId client)
{
    broadcastSeats(client);
}

} // namespace server
