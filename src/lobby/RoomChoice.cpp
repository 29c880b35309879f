/*
 * Turns a region's can't result into a small value telling the caller what to do next, without
 * doing any of it here. `forRegion` switches on the result: 0 fills in the room number, and the
 * known refusals go through `refusalDialog`, which sets the dialog's kind and text. The list kind
 * matters just for the advice and level refusals; the money and VIP dialogs are the same on both
 * lists. No state is kept between calls.
 */
#include "lobby/RoomChoice.h"

#include "data/ProfileParam.h"
#include "data/RegionParam.h"
#include "toolkit/MoneyUtility.h"

#include <utility>

namespace {

// The can't results of a region.
constexpr int kRoomMaySit = 0;
constexpr int kRoomTooLittleMoney = 1;
constexpr int kRoomServerAdvice = 2;
constexpr int kRoomVipOnly = 3;
constexpr int kRoomLevelTooLow = 4;

// The dialog kinds, as the lobby dialog layer knows them.
constexpr LobbyDialogType kRoomLevelDialog = 0;
constexpr LobbyDialogType kRoomQuickLevelDialog = 1;
constexpr LobbyDialogType kRoomVipDialog = 2;
constexpr LobbyDialogType kRoomMoneyDialog = 3;
constexpr LobbyDialogType kRoomAdviceDialog = 4;
constexpr LobbyDialogType kRoomQuickAdviceDialog = 5;

RoomChoice refusalDialog(LobbyDialogType type, std::string text)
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
    case kRoomMaySit: {
        RoomChoice join;
        join.outcome = Outcome::Join;
        join.roomNo = region.getRoomNo();
        return join;
    }
    case kRoomServerAdvice:
        return refusalDialog(quickList ? kRoomQuickAdviceDialog : kRoomAdviceDialog, region.getCantMessage());
    case kRoomLevelTooLow:
        return refusalDialog(quickList ? kRoomQuickLevelDialog : kRoomLevelDialog,
                             MoneyUtility::getCurrencyString(region.getLevelMin()));
    case kRoomTooLittleMoney:
        return refusalDialog(kRoomMoneyDialog, MoneyUtility::getCurrencyString(region.getEnterMin()));
    case kRoomVipOnly:
        return refusalDialog(kRoomVipDialog, profile ? profile->getPurchaseMsg() : "");
    default:
        // An unknown result yields the field defaults: outcome `Nothing`, room 0 and an empty
        // text.
        return {};
    }
}
