// The names of the game's notifications, each spelled exactly as its poster and
// observers have always spelled it: hosts post some of them by name
// (postNotificationMessage), so a misspelling here is part of the contract and is
// kept, never corrected. Posters and observers use these constants instead of
// writing the text again.
#pragma once

namespace notification_names {

// As `inline constexpr` arrays, these names are single objects shared by all translation units,
// and the length is part of the type: this one is `char[29]`, 28 letters and the terminator.
// Comparing two of them with `==` compares addresses, so text that arrives from a host has to be
// compared by content.
inline constexpr char AddPauseActionOnTwitterLogin[] = "AddPauseActionOnTwitterLogin";
inline constexpr char BannerImageDone[] = "BannerImageDone";
// Not interchangeable with `NotifyBigBannerDone` below: the two texts differ, so an observer of
// one does not hear the other.
inline constexpr char BigBannerImageDone[] = "BigBannerImageDone";
inline constexpr char GetAnnounceDone[] = "GetAnnounceDone";
inline constexpr char GetCenterMessageNumber[] = "GetCenterMessageNumber";
inline constexpr char GetOnlineNumberDone[] = "GetOnlineNumberDone";
inline constexpr char GetPlayerImageDone[] = "GetPlayerImageDone";
inline constexpr char GetProfileImageDone[] = "GetProfileImageDone";
inline constexpr char GetUpgradeGiftDone[] = "GetUpgradeGiftDone";
inline constexpr char GoQuickPlay[] = "GoQuickPlay";
// Begins with the whole of `GoQuickPlay`, so a comparison limited to those 11 characters would
// match both names. Compare the full text.
inline constexpr char GoQuickPlay_quick[] = "GoQuickPlay_quick";
inline constexpr char NotifyActionListDone[] = "NotifyActionListDone";
inline constexpr char NotifyAddFriendSuccess[] = "NotifyAddFriendSuccess";
inline constexpr char NotifyBackDown[] = "NotifyBackDown";
inline constexpr char NotifyBackToLogin[] = "NotifyBackToLogin";
// Differs from `NotifySetDefaultMoney` by one letter, B against S. Mixing them up still compiles,
// and the observer simply waits for the other notification.
inline constexpr char NotifyBetDefaultMoney[] = "NotifyBetDefaultMoney";
inline constexpr char NotifyBetOff[] = "NotifyBetOff";
inline constexpr char NotifyBigBannerDone[] = "NotifyBigBannerDone";
inline constexpr char NotifyBuyShopDone[] = "NotifyBuyShopDone";
inline constexpr char NotifyCloseGameDialog[] = "NotifyCloseGameDialog";
inline constexpr char NotifyCloseOption[] = "NotifyCloseOption";
inline constexpr char NotifyCloseTipsLayer[] = "NotifyCloseTipsLayer";
// Pairs by name with `NotifyOpenUIBetLayer`; `NotifyOpenBetMenu` and `NotifyEnableBetMenu` are
// separate notifications without the "UI".
inline constexpr char NotifyCloseUIBetLayer[] = "NotifyCloseUIBetLayer";
inline constexpr char NotifyCountryChange[] = "NotifyCountryChange";
inline constexpr char NotifyDateChange[] = "NotifyDateChange";
// The word order differs from the names ending in "PicDownloadDone", such as
// `NotifyShopPicDownloadDone`, so a text search for that ending does not find this one.
inline constexpr char NotifyDownloadEventImageDone[] = "NotifyDownloadEventImageDone";
inline constexpr char NotifyEmoticonDownloadDone[] = "NotifyEmoticonDownloadDone";
inline constexpr char NotifyEnableBetMenu[] = "NotifyEnableBetMenu";
inline constexpr char NotifyEnableReplace[] = "NotifyEnableReplace";
inline constexpr char NotifyEnableStand[] = "NotifyEnableStand";
inline constexpr char NotifyFrozeScratchCountDown[] = "NotifyFrozeScratchCountDown";
inline constexpr char NotifyGameAchieveDone[] = "NotifyGameAchieveDone";
inline constexpr char NotifyGameAchievePicDownloadDone[] = "NotifyGameAchievePicDownloadDone";
inline constexpr char NotifyGameBackToLobby[] = "NotifyGameBackToLobby";
inline constexpr char NotifyGameChangeRoom[] = "NotifyGameChangeRoom";
inline constexpr char NotifyGameEnterBackground[] = "NotifyGameEnterBackground";
inline constexpr char NotifyGameEnterForeground[] = "NotifyGameEnterForeground";
inline constexpr char NotifyGameSceneBackKey[] = "NotifyGameSceneBackKey";
inline constexpr char NotifyGameSimpleAlert[] = "NotifyGameSimpleAlert";
inline constexpr char NotifyGameStandUp[] = "NotifyGameStandUp";
inline constexpr char NotifyGameSuccess[] = "NotifyGameSuccess";
inline constexpr char NotifyGetDailyAward[] = "NotifyGetDailyAward";
inline constexpr char NotifyGetEventItem[] = "NotifyGetEventItem";
inline constexpr char NotifyGetGiftItem[] = "NotifyGetGiftItem";
// "Get" occurs twice in the text, and both belong to the name a poster has to send.
inline constexpr char NotifyGetHostGetCountry[] = "NotifyGetHostGetCountry";
inline constexpr char NotifyGetMoodList[] = "NotifyGetMoodList";
inline constexpr char NotifyGetMotionList[] = "NotifyGetMotionList";
inline constexpr char NotifyGiftItemPicDownloadDone[] = "NotifyGiftItemPicDownloadDone";
inline constexpr char NotifyJackpotPool[] = "NotifyJackpotPool";
inline constexpr char NotifyLeftCardString[] = "NotifyLeftCardString";
inline constexpr char NotifyLoadingDone[] = "NotifyLoadingDone";
inline constexpr char NotifyLoadingTimeout[] = "NotifyLoadingTimeout";
inline constexpr char NotifyLobbyNotifyDone[] = "NotifyLobbyNotifyDone";
inline constexpr char NotifyLobbyPattiCast[] = "NotifyLobbyPattiCast";
inline constexpr char NotifyLoginAutoAccount[] = "NotifyLoginAutoAccount";
inline constexpr char NotifyLoginEntranceDone[] = "NotifyLoginEntranceDone";
inline constexpr char NotifyLoginErrorLog[] = "NotifyLoginErrorLog";
inline constexpr char NotifyMotionDownloadDone[] = "NotifyMotionDownloadDone";
inline constexpr char NotifyNeedShowCoupon[] = "NotifyNeedShowCoupon";
inline constexpr char NotifyOpenBetMenu[] = "NotifyOpenBetMenu";
inline constexpr char NotifyOpenFaceMenu[] = "NotifyOpenFaceMenu";
// Posted for `PushLayer::ProfileShop` in place of opening a screen. A screen maker that returns
// null after posting leaves the navigation stack ready, because `pushByCode` sets the flag back.
inline constexpr char NotifyOpenProfileShop[] = "NotifyOpenProfileShop";
inline constexpr char NotifyOpenSitLock[] = "NotifyOpenSitLock";
inline constexpr char NotifyOpenUIBetLayer[] = "NotifyOpenUIBetLayer";
inline constexpr char NotifyOpenUIOptionMenu[] = "NotifyOpenUIOptionMenu";
// The letters of "Qucik" are transposed, so a search for "QuickPlay" finds `GoQuickPlay` but
// misses this name.
inline constexpr char NotifyPurchaseGoQucikPlay[] = "NotifyPurchaseGoQucikPlay";
inline constexpr char NotifyRefreshLevel[] = "NotifyRefreshLevel";
inline constexpr char NotifyRefreshMoney[] = "NotifyRefreshMoney";
inline constexpr char NotifyRegisterLoginDone[] = "NotifyRegisterLoginDone";
inline constexpr char NotifyResetBetMoney[] = "NotifyResetBetMoney";
// Capitals count when names are compared as text: "NotifySmsDone" would be another notification.
// The same goes for "URL" and "UI" in other names here.
inline constexpr char NotifySMSDone[] = "NotifySMSDone";
inline constexpr char NotifyScratchBtnCountDown[] = "NotifyScratchBtnCountDown";
inline constexpr char NotifyScratchIsReady[] = "NotifyScratchIsReady";
inline constexpr char NotifySendTips[] = "NotifySendTips";
inline constexpr char NotifySetDefaultMoney[] = "NotifySetDefaultMoney";
inline constexpr char NotifyShopPicDownloadDone[] = "NotifyShopPicDownloadDone";
inline constexpr char NotifyShowChangeURL[] = "NotifyShowChangeURL";
inline constexpr char NotifyShowLobbyDialog[] = "NotifyShowLobbyDialog";
inline constexpr char NotifyShowPlayerProfile[] = "NotifyShowPlayerProfile";
inline constexpr char NotifyShowRewardLayer[] = "NotifyShowRewardLayer";
// Extends `NotifyShowRewardLayer` by five letters and is a notification of its own; observing the
// shorter name does not cover it.
inline constexpr char NotifyShowRewardLayerDelay[] = "NotifyShowRewardLayerDelay";
inline constexpr char NotifyShowScratchLayer[] = "NotifyShowScratchLayer";
inline constexpr char NotifyShowShop[] = "NotifyShowShop";
// Another name that starts with a complete shorter one, `NotifyShowShop`, so the two need separate
// observers.
inline constexpr char NotifyShowShopByFilter[] = "NotifyShowShopByFilter";
inline constexpr char NotifyShowStepUp[] = "NotifyShowStepUp";
inline constexpr char NotifyShowWinEffectLayer[] = "NotifyShowWinEffectLayer";
// The underscore is part of the text, here and in `NotifySlotCmd_Horse`. The part after it tells
// the two apart.
inline constexpr char NotifySlotCmd_FaTsai[] = "NotifySlotCmd_FaTsai";
inline constexpr char NotifySlotCmd_Horse[] = "NotifySlotCmd_Horse";
inline constexpr char NotifySlotFreeEvent[] = "NotifySlotFreeEvent";
// Observed by `MvPasueAction` from its construction on. The callback sets `cancelled_`, which
// makes `isDone` true and keeps `update` from pausing the director. A post made before the action
// exists does not affect it, and the object sent along is ignored.
inline constexpr char NotifyStopAllPauseEngineAction[] = "NotifyStopAllPauseEngineAction";
inline constexpr char NotifyToGame[] = "NotifyToGame";
inline constexpr char NotifyTrialToRegularDone[] = "NotifyTrialToRegularDone";
// Spelled "Updata", unlike the names starting with "NotifyUpdate", so a search for that prefix
// passes over it.
inline constexpr char NotifyUpdataLoading[] = "NotifyUpdataLoading";
inline constexpr char NotifyUpdateBackgroundMaxBet[] = "NotifyUpdateBackgroundMaxBet";
inline constexpr char NotifyUpdateEventTip[] = "NotifyUpdateEventTip";
inline constexpr char NotifyUpdatePlayerProfile[] = "NotifyUpdatePlayerProfile";
inline constexpr char NotifyUpdateShopPeople[] = "NotifyUpdateShopPeople";
inline constexpr char NotifyUpdateSlotFree[] = "NotifyUpdateSlotFree";
inline constexpr char NotifyUpdateUIBetChipImage[] = "NotifyUpdateUIBetChipImage";
// Differs from `NotifyVerify2Done` in the digit alone, so check that digit when registering or
// posting either one.
inline constexpr char NotifyVerify1Done[] = "NotifyVerify1Done";
inline constexpr char NotifyVerify2Done[] = "NotifyVerify2Done";
// Differs from `AddPauseActionOnTwitterLogin` in the first word. Neither starts with "Notify", so
// code that selects names by that prefix would miss both, as it would `SessionStatusDone`.
inline constexpr char RemovePauseActionOnTwitterLogin[] = "RemovePauseActionOnTwitterLogin";
inline constexpr char SessionStatusDone[] = "SessionStatusDone";

} // namespace notification_names
