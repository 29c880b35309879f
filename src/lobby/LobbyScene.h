// The lobby scene: the lobby's screens on a navigation stack, and its back key.
#pragma once

#include "core/NavigationScene.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"

#include <cstdint>

class LobbyLayer;

/// Grows with the lobby. It already carries its tag, its main screen at the
/// root of its navigation stack (made when the scene enters), the navigation
/// codes and the back key: on the root the key opens the main screen's leave
/// dialog, above it the key closes the top screen.
///
/// Codes: `Pop` and `PopTwo` close screens; `ProfileShop` posts
/// "NotifyOpenProfileShop"; `SlotGame` reminds a player with less than 10000
/// of the slot game's minimum ("NotifyShowLobbyDialog"); every other code
/// opens the screen registered for it in the scene's screen factory, if any.
///
/// While it runs, "NotifyToGame" (a table was entered) replaces it with a new
/// table scene; the call is also reported to the stand-in recorder.
class LobbyScene : public NavigationSceneOf<LobbyScene> {
public:
    /// The least money the slot game lets a player in with.
    static constexpr std::int64_t kSlotGameMinimum = 10000;
    /// The dialog kind of the slot game's money reminder.
    static constexpr int kSlotGameDialogType = 7;

    /// A new lobby scene, tagged as the lobby scene.
    static LobbyScene* scene();
    bool init() override;

    /// The main screen; made with the scene, stacked when the scene enters.
    LobbyLayer* getLobbyLayer() const { return lobbyLayer_.get(); }

    void onEnter() override;
    void onExit() override;

    /// "NotifyToGame": replaces the running scene with a new table scene.
    void notifyToGame();

protected:
    engine::Layer* getRootScreen() const override;
    /// Opens the main screen's leave dialog.
    void rootBackKey() override;
    /// The screen for a code that is not a pop, after the codes that open none.
    engine::Layer* createScreen(PushLayer code) override;

private:
    void showSlotGameReminder();

    engine::RefPtr<LobbyLayer> lobbyLayer_;
    /// Observed only while the scene runs, so a lobby being replaced ignores a table entry.
    engine::ObserverRegistration toGame_;
};
