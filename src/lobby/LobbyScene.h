// The lobby scene: the lobby's screens on a navigation stack, the way to the table, and connection losses.
#pragma once

#include "core/NavigationScene.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/ObserverRegistration.h"

#include <cstdint>
#include <vector>

class LobbyLayer;

/// Where a logged-in player lands, from the login scene or back from the
/// table. Entering plays the lobby music, loads the lobby sheet, builds the
/// main screen at the root of the navigation stack, asks the server for the
/// lobby's data ("!EXTRA" after the lobby batch), reopens the page a table
/// entry remembered (the room lists, the purchase screen) and, back from the
/// table, asks for a fresh profile.
///
/// While it runs: quick play asks the server for a seat when the player has
/// more than 50; "NotifyToGame" replaces it with the table scene; dialogs open
/// on the top screen (and drop a loading view that waits, so a refusal is
/// seen at once); "NotifyBackToLogin" and lost connections return to the
/// login scene.
///
/// Codes: `Pop` and `PopTwo` close screens; `ProfileShop` posts
/// "NotifyOpenProfileShop"; `SlotGame` reminds a player with less than 10000
/// of the slot game's minimum ("NotifyShowLobbyDialog"); the other lobby
/// codes open their screens (through the scene's screen factory, where a
/// test may put its own).
class LobbyScene : public NavigationSceneOf<LobbyScene> {
public:
    /// The least money the slot game lets a player in with.
    static constexpr std::int64_t kSlotGameMinimum = 10000;
    /// The dialog kind of the slot game's money reminder.
    static constexpr int kSlotGameDialogType = 7;
    /// Quick play asks for a seat only with more than this.
    static constexpr std::int64_t kQuickPlayMinimum = 50;
    /// The dialog kind that says the money is too little.
    static constexpr int kNoMoneyDialogType = 3;
    /// Dialogs lie at this z-order on the top screen.
    static constexpr int kDialogZ = 100;
    static constexpr const char* kMusic = "Music/Background/Lobbymix.ogg";
    static constexpr const char* kSheet = "lobby/lobby.plist";
    static constexpr const char* kSheetTexture = "lobby/lobby.png";
    static constexpr const char* kLoginToLobbyKey = "LoginToLobby";

    /// A new lobby scene, tagged as the lobby scene.
    static LobbyScene* scene();
    bool init() override;

    /// The main screen; made when the scene enters.
    LobbyLayer* getLobbyLayer() const { return lobbyLayer_.get(); }
    /// Whether the scene was made while the table ran.
    bool getComeFromGame() const { return comeFromGame_; }

    void onEnter() override;
    void onExit() override;

    // Notifications.
    void goQuickPlay();
    void goQuickPlay_quick();
    /// Leaves for the table.
    void notifyToGame();
    /// Opens the dialog of a `LobbyDialogParam` on the top screen.
    void notifyShowLobbyDialog(engine::RefCounted* object);
    void notifyBackToLogin();
    /// The host's web-view actions carry nothing the lobby acts on.
    void notifyWebViewAction(engine::RefCounted* object);

    /// "disconnect", "disconnect_logout", "reconnect_disconnect" and others from the connection.
    void notifySocketResult(void* text) override;

protected:
    engine::Layer* getRootScreen() const override;
    /// Opens the main screen's leave dialog.
    void rootBackKey() override;
    /// The screen for a code that is not a pop, after the codes that open none.
    engine::Layer* createScreen(PushLayer code) override;

private:
    void registerScreens();
    void showSlotGameReminder();
    void quickPlay(const char* request);
    void openRememberedPage();

    engine::RefPtr<LobbyLayer> lobbyLayer_;
    bool comeFromGame_ = false;
    std::vector<engine::ObserverRegistration> observers_;
};
