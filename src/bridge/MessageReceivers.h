// The data objects that take server messages: the one list the host entries,
// the exports and the fuzz targets are made from.
#pragma once

/// X(Name, Getter), one line each (the fuzz build reads the names from these
/// lines). `Name` is the data object's class, the enumerator of
/// host_entry::MessageReceiver, its export
/// (`Java_com_morvanta_blackjack_Data_<Name>_processKeyValue`) and its fuzz
/// target (`fuzz_<Name>`). `Getter` is the DataModal member that returns the
/// object, or nullptr for one that accepts its messages and ignores them.
///
/// The export list (tests/jvm/exports.txt), the README's export table and the
/// fuzz seed folders are checked against this list by a test.
// clang-format off
#define BLACKJACK_MESSAGE_RECEIVERS(X)         \
    X(ProfileData, &DataModal::profileData)    \
    X(LobbyInfo, &DataModal::lobbyInfo)        \
    X(LobbyAction, &DataModal::lobbyAction)    \
    X(InviteData, &DataModal::inviteData)      \
    X(SettingData, &DataModal::settingData)    \
    X(PurchaseData, &DataModal::purchaseData)  \
    X(AchieveData, &DataModal::achieveData)    \
    X(ShopData, &DataModal::shopData)          \
    X(GameData, &DataModal::gameData)          \
    X(RankListData, &DataModal::rankListData)  \
    X(FriendData, &DataModal::friendData)      \
    X(DesktopData, nullptr)
// clang-format on
