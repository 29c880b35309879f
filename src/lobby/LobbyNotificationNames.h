// The names of the notifications the lobby posts or observes that no other part of the library spells yet.
// Spelled exactly as their posters (dialogs, promotions, the purchase screen, the host) post them.
#pragma once

namespace lobby_notification_names {

inline constexpr char GoQuickPlay[] = "GoQuickPlay";
inline constexpr char GoQuickPlay_quick[] = "GoQuickPlay_quick";
inline constexpr char NotifyCheckLobbyDialog[] = "NotifyCheckLobbyDialog";
inline constexpr char NotifyInviteMeDone[] = "NotifyInviteMeDone";
inline constexpr char NotifyLobbyMarqueeAniDone[] = "NotifyLobbyMarqueeAniDone";
inline constexpr char NotifyLobbyMarqueeAniStart[] = "NotifyLobbyMarqueeAniStart";
inline constexpr char NotifyOpenAction[] = "NotifyOpenAction";
inline constexpr char NotifyTableSelect[] = "NotifyTableSelect";
inline constexpr char NotifyWebViewAction[] = "NotifyWebViewAction";
inline constexpr char Notifygpoint2gmoneyDone[] = "Notifygpoint2gmoneyDone";

} // namespace lobby_notification_names
