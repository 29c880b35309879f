/*
 * Maps a server message's key to the data object that receives it, by searching a constant table
 * of key ranges. Gaps between the ranges are meaningful: a key in one has no receiver.
 */
#include "host/desktop/MessageRouting.h"

#include <array>

namespace desktop {
namespace {

using host_entry::MessageReceiver;

// Both ends belong to the range, so a single key is written with `first` equal to `last`, as in 43
// to 43.
struct KeyRange {
    int first;
    int last;
    MessageReceiver receiver;
};

// The one table of the host's routing: inclusive ranges, in key order.
constexpr std::array kKeyRanges{
    KeyRange{2, 15, MessageReceiver::ProfileData},    KeyRange{21, 27, MessageReceiver::ProfileData},
    KeyRange{28, 32, MessageReceiver::LobbyInfo},     KeyRange{34, 40, MessageReceiver::LobbyInfo},
    KeyRange{41, 42, MessageReceiver::LobbyAction},   KeyRange{43, 43, MessageReceiver::LobbyInfo},
    KeyRange{44, 45, MessageReceiver::InviteData},    KeyRange{46, 47, MessageReceiver::SettingData},
    KeyRange{48, 52, MessageReceiver::PurchaseData},  KeyRange{53, 55, MessageReceiver::AchieveData},
    KeyRange{56, 57, MessageReceiver::ShopData},      KeyRange{58, 61, MessageReceiver::GameData},
    KeyRange{62, 64, MessageReceiver::ShopData},      KeyRange{65, 66, MessageReceiver::ProfileData},
    KeyRange{68, 69, MessageReceiver::ProfileData},   KeyRange{70, 111, MessageReceiver::GameData},
    KeyRange{112, 112, MessageReceiver::AchieveData}, KeyRange{113, 121, MessageReceiver::GameData},
    KeyRange{123, 123, MessageReceiver::GameData},    KeyRange{125, 135, MessageReceiver::GameData},
    KeyRange{137, 150, MessageReceiver::GameData},    KeyRange{151, 151, MessageReceiver::RankListData},
    KeyRange{152, 152, MessageReceiver::LobbyInfo},
};

} // namespace

// Returns the first range that holds the key. The ranges don't overlap, and a new one must keep it
// so, or the earlier entry would win. Key 112 fails 70 to 111 and matches its own entry; 122 falls
// between 121 and 123 and gives nothing.
std::optional<MessageReceiver> receiverForKey(int key)
{
    for (const KeyRange& range : kKeyRanges) {
        if (key >= range.first && key <= range.last) return range.receiver;
    }
    return std::nullopt;
}

} // namespace desktop
