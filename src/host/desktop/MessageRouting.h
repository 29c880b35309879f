// Which data object the host hands each server message to, by its key.
#pragma once

#include "bridge/HostEntries.h"

#include <optional>

namespace desktop {

/// The data object that owns `key`, as the host application routes the
/// server's messages; nothing for a key no object handles (16 to 20, 33,
/// 67, 122, 124, 136, anything past 152 and below 2), which the host drops.
/// Keys 58 to 61 go to GameData (ShopData only accepts and ignores them).
std::optional<host_entry::MessageReceiver> receiverForKey(int key);

} // namespace desktop
