// What the lobby dialog's buttons do: notifications, navigation codes and requests.
#pragma once

#include "lobby/LobbyDialogKinds.h"

/// Does `action` where the dialog is now: posts its notification, opens the
/// purchase screen on the running scene's stack, or converts the points.
/// `Close` does nothing here (the dialog closes itself).
void performLobbyDialogAction(LobbyDialogAction action);

/// True while the running scene is the lobby scene.
bool isLobbyDialogInLobby();
