// What choosing a room of the list leads to: a join, one of the lobby's refusal dialogs, or nothing.
#pragma once

#include "data/LobbyDialogParam.h"

#include <string>

class ProfileParam;
class RegionParam;

/// The answer to a touched room, read from the region's can't result.
struct RoomChoice {
    enum class Outcome { Join, Dialog, Nothing };

    Outcome outcome = Outcome::Nothing;
    /// Join: the room to ask for.
    int roomNo = 0;
    /// Dialog: its kind and its text.
    LobbyDialogType dialogType = 0;
    std::string dialogText;

    /// Can't result 0: join. Otherwise a dialog instead of the join:
    /// - 2, the server's advice: kind 5 on the quick list, 4 on the normal one, with the can't message;
    /// - 4, a level too low: kind 1 on the quick list, 0 on the normal one, with the level minimum;
    /// - 1, too little money: kind 3 with the entry minimum;
    /// - 3, a VIP room: kind 2 with the profile's purchase message (none without a profile);
    /// - any other value: nothing.
    /// Amounts are written as currency strings ("50,000").
    static RoomChoice forRegion(const RegionParam& region, bool quickList, const ProfileParam* profile);
};
