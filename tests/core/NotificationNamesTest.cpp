// Each notification name's text is its identifier, misspellings included: the
// texts are a contract with the hosts that post them by name, so a name
// "corrected" in the header alone would silently stop reaching its posters.
#include "core/NotificationNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Pairs a constant's name as spelled in source with the text it holds. NAME_ENTRY fills both
// halves from one token: `#identifier` turns it into a literal, and the same token after
// `notification_names::` reads the constant. NAME_ENTRY(NotifyUpdataLoading) therefore yields the
// literal "NotifyUpdataLoading" beside the value of that constant, and no name has to be typed
// twice.
struct NamedConstant {
    // Comes from the preprocessor, so it follows the spelling in the table below. Renaming the
    // constant in the header without touching its entry stops the build before any test runs.
    std::string_view identifier;
    // Held as a view so that `==` compares characters; two `const char*` would compare addresses.
    // The table is constexpr, so each constant has to be readable at compile time.
    std::string_view text;
};

// clang-format off
#define NAME_ENTRY(identifier) {#identifier, notification_names::identifier}
// clang-format on

constexpr NamedConstant kNames[] = {
    NAME_ENTRY(AddPauseActionOnTwitterLogin),
    NAME_ENTRY(GetPlayerImageDone),
    NAME_ENTRY(GetProfileImageDone),
    NAME_ENTRY(NotifyAddFriendSuccess),
    NAME_ENTRY(NotifyBackDown),
    NAME_ENTRY(NotifyBackToLogin),
    NAME_ENTRY(NotifyBetDefaultMoney),
    NAME_ENTRY(NotifyBetOff),
    NAME_ENTRY(NotifyBuyShopDone),
    NAME_ENTRY(NotifyCloseGameDialog),
    NAME_ENTRY(NotifyCloseOption),
    NAME_ENTRY(NotifyCloseTipsLayer),
    NAME_ENTRY(NotifyCloseUIBetLayer),
    NAME_ENTRY(NotifyCountryChange),
    NAME_ENTRY(NotifyDateChange),
    NAME_ENTRY(NotifyEmoticonDownloadDone),
    NAME_ENTRY(NotifyEnableBetMenu),
    NAME_ENTRY(NotifyEnableReplace),
    NAME_ENTRY(NotifyEnableStand),
    NAME_ENTRY(NotifyFrozeScratchCountDown),
    NAME_ENTRY(NotifyGameAchieveDone),
    NAME_ENTRY(NotifyGameAchievePicDownloadDone),
    NAME_ENTRY(NotifyGameBackToLobby),
    NAME_ENTRY(NotifyGameChangeRoom),
    NAME_ENTRY(NotifyGameEnterBackground),
    NAME_ENTRY(NotifyGameEnterForeground),
    NAME_ENTRY(NotifyGameSceneBackKey),
    NAME_ENTRY(NotifyGameSimpleAlert),
    NAME_ENTRY(NotifyGameStandUp),
    NAME_ENTRY(NotifyGameSuccess),
    NAME_ENTRY(NotifyGetEventItem),
    NAME_ENTRY(NotifyGetGiftItem),
    NAME_ENTRY(NotifyGetHostGetCountry),
    NAME_ENTRY(NotifyGetMoodList),
    NAME_ENTRY(NotifyGetMotionList),
    NAME_ENTRY(NotifyGiftItemPicDownloadDone),
    NAME_ENTRY(NotifyJackpotPool),
    NAME_ENTRY(NotifyLeftCardString),
    NAME_ENTRY(NotifyLoadingDone),
    NAME_ENTRY(NotifyLoadingTimeout),
    NAME_ENTRY(NotifyLoginAutoAccount),
    NAME_ENTRY(NotifyLoginEntranceDone),
    NAME_ENTRY(NotifyLoginErrorLog),
    NAME_ENTRY(NotifyMotionDownloadDone),
    NAME_ENTRY(NotifyOpenBetMenu),
    NAME_ENTRY(NotifyOpenFaceMenu),
    NAME_ENTRY(NotifyOpenProfileShop),
    NAME_ENTRY(NotifyOpenSitLock),
    NAME_ENTRY(NotifyOpenUIBetLayer),
    NAME_ENTRY(NotifyOpenUIOptionMenu),
    NAME_ENTRY(NotifyPurchaseGoQucikPlay),
    NAME_ENTRY(NotifyRefreshLevel),
    NAME_ENTRY(NotifyRefreshMoney),
    NAME_ENTRY(NotifyRegisterLoginDone),
    NAME_ENTRY(NotifyResetBetMoney),
    NAME_ENTRY(NotifySMSDone),
    NAME_ENTRY(NotifyScratchBtnCountDown),
    NAME_ENTRY(NotifyScratchIsReady),
    NAME_ENTRY(NotifySendTips),
    NAME_ENTRY(NotifySetDefaultMoney),
    NAME_ENTRY(NotifyShopBuyClose),
    NAME_ENTRY(NotifyShopDataDone),
    NAME_ENTRY(NotifyShopPicDownloadDone),
    NAME_ENTRY(NotifyShowChangeURL),
    NAME_ENTRY(NotifyShowLobbyDialog),
    NAME_ENTRY(NotifyShowPlayerProfile),
    NAME_ENTRY(NotifyShowRewardLayer),
    NAME_ENTRY(NotifyShowRewardLayerDelay),
    NAME_ENTRY(NotifyShowScratchLayer),
    NAME_ENTRY(NotifyShowShop),
    NAME_ENTRY(NotifyShowShopByFilter),
    NAME_ENTRY(NotifyShowWinEffectLayer),
    NAME_ENTRY(NotifySlotCmd_FaTsai),
    NAME_ENTRY(NotifySlotCmd_Horse),
    NAME_ENTRY(NotifySlotFreeEvent),
    NAME_ENTRY(NotifyStopAllPauseEngineAction),
    NAME_ENTRY(NotifyToGame),
    NAME_ENTRY(NotifyTrialToRegularDone),
    NAME_ENTRY(NotifyUpdataLoading),
    NAME_ENTRY(NotifyUpdateBackgroundMaxBet),
    NAME_ENTRY(NotifyUpdatePlayerProfile),
    NAME_ENTRY(NotifyUpdateShopPeople),
    NAME_ENTRY(NotifyUpdateSlotFree),
    NAME_ENTRY(NotifyUpdateUIBetChipImage),
    NAME_ENTRY(NotifyVerify1Done),
    NAME_ENTRY(NotifyVerify2Done),
    NAME_ENTRY(RemovePauseActionOnTwitterLogin),
    NAME_ENTRY(SessionStatusDone),
};

#undef NAME_ENTRY

// The table is kept by hand: a new notification name is covered once it has its own NAME_ENTRY
// line, and a removed one has to leave the table too, or the file no longer compiles.
TEST(NotificationNamesTest, EveryTextIsItsIdentifier)
{
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each text
    // that differs. If the header kept NotifyPurchaseGoQucikPlay but its text became
    // "NotifyPurchaseGoQuickPlay", that pair would fail and the names after it would still be
    // checked.
    for (const NamedConstant& name : kNames)
        EXPECT_EQ(name.text, name.identifier);
}

} // namespace
