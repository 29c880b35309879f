#include "lobby/RoomChoice.h"

#include "data/ProfileParam.h"
#include "data/RegionParam.h"
#include "toolkit/MoneyUtility.h"

#include <utility>

namespace {

// The can't results of a region.
constexpr int kMaySit = 0;
constexpr int kTooLittleMoney = 1;
constexpr int kServerAdvice = 2;
constexpr int kVipOnly = 3;
constexpr int kLevelTooLow = 4;

// The dialog kinds, as the lobby dialog layer knows them.
constexpr LobbyDialogType kLevelDialog = 0;
constexpr LobbyDialogType kQuickLevelDialog = 1;
constexpr LobbyDialogType kVipDialog = 2;
constexpr LobbyDialogType kMoneyDialog = 3;
constexpr LobbyDialogType kAdviceDialog = 4;
constexpr LobbyDialogType kQuickAdviceDialog = 5;

RoomChoice dialog(LobbyDialogType type, std::string text)
{
    RoomChoice choice;
    choice.outcome = RoomChoice::Outcome::Dialog;
    choice.dialogType = type;
    choice.dialogText = std::move(text);
    return choice;
}

} // namespace

RoomChoice RoomChoice::forRegion(const RegionParam& region, bool quickList, const ProfileParam* profile)
{
    switch (region.getCantRes()) {
    case kMaySit: {
        RoomChoice join;
        join.outcome = Outcome::Join;
        join.roomNo = region.getRoomNo();
        return join;
    }
    case kServerAdvice:
        return dialog(quickList ? kQuickAdviceDialog : kAdviceDialog, region.getCantMessage());
    case kLevelTooLow:
        return dialog(quickList ? kQuickLevelDialog : kLevelDialog,
                      MoneyUtility::getCurrencyString(region.getLevelMin()));
    case kTooLittleMoney:
        return dialog(kMoneyDialog, MoneyUtility::getCurrencyString(region.getEnterMin()));
    case kVipOnly:
        return dialog(kVipDialog, profile ? profile->getPurchaseMsg() : "");
    default:
        return {};
    }
}
