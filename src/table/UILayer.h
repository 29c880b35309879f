// The action bar and the option menu. Stand-in until the action bar is built, but for the way back to the
// lobby.
#pragma once

#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <string>
#include <vector>

/// The table's action bar, above the table layer. For now it records the
/// calls of the command engine and carries out the way back to the lobby;
/// the action bar work grows it in place. One live instance at most.
class UILayer : public engine::Layer {
public:
    enum MenuState {
        kMenuHidden = 0,
        kMenuInsurance = 2,
        kMenuMyTurn = 3,
    };

    /// A new autoreleased action bar, or null when initialisation fails.
    static UILayer* create();
    /// The live action bar, or null.
    static UILayer* uiLayer() { return instance_; }

    UILayer() = default;
    ~UILayer() override;
    UILayer(const UILayer&) = delete;
    UILayer& operator=(const UILayer&) = delete;

    /// Becomes the live instance and observes "NotifyGameBackToLobby".
    bool init() override;

    /// Shows the bar in `state` (hidden, the insurance question, the user's turn).
    void menuSetting(int state);
    /// The user has played a hand this round.
    void setHavePlayed(bool played);
    /// The server answered the user's last decision.
    void setHaveRecieveMenuCmd(bool received);

    /// What the bar offers the user now, by name ("hit", "stand", "double",
    /// "split", "surrender", "insurance", "no insurance"), for the desktop
    /// host's transcript. Empty while nothing is offered.
    std::vector<std::string> getOfferedDecisions() const { return {}; }

    /// Back to the lobby: with an object, once the round is over; without,
    /// at once (the server is told, the table stops and the lobby replaces
    /// the table scene).
    void notifyToLobbyProcess(engine::RefCounted* object);

private:
    static inline UILayer* instance_ = nullptr;
    engine::ObserverRegistration backToLobby_;
};
