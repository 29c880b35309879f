// The action bar above the table: the decisions, the insurance question, the side buttons and the ways out.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <functional>
#include <string>
#include <vector>

class EmoticonsLayer;
class UIBetLayer;
class UIOptionLayer;
namespace engine {
class Menu;
class MenuItemSprite;
class Node;
} // namespace engine

/// The user's controls at the table. It turns taps into the server's table
/// commands, offers only the decisions the rules of the hand allow, and
/// carries out standing up, changing table and going back to the lobby. The
/// table command engine says when the bar opens (`menuSetting`). One live
/// instance at most.
class UILayer : public engine::LayerColor {
public:
    enum MenuState {
        kMenuHidden = 0,
        /// The bar stays up, every decision disabled, until the server answers.
        kMenuWaiting = 1,
        kMenuInsurance = 2,
        kMenuMyTurn = 3,
    };

    /// A new autoreleased action bar, or null when initialisation fails.
    static UILayer* create();
    /// The live action bar, or null.
    static UILayer* uiLayer() { return instance_; }
    /// Where the back button stands, which the option menu grows out of.
    static engine::Point backButtonPoint();
    /// The look of every decision and insurance button: three nine-slice
    /// pictures of `size` with the text; the pressed one greyed unless
    /// `keepSelectedColour`, the disabled one darker.
    static engine::MenuItemSprite* createGGMenuItemSprite(const char* normal, const char* selected,
                                                          const char* disabled, const char* text,
                                                          engine::Size size, std::function<void()> handler,
                                                          bool keepSelectedColour);

    UILayer() = default;
    ~UILayer() override;
    UILayer(const UILayer&) = delete;
    UILayer& operator=(const UILayer&) = delete;

    /// Builds the bar, its option menu, betting panel and emoticon panel, and
    /// becomes the live instance.
    bool init() override;

    /// Shows the bar in `state` (a `MenuState`); other values change nothing.
    void menuSetting(int state);
    int getMenuState() const { return menuState_; }
    /// The decision bar has opened for the user this round: later turns offer
    /// only hit and stand.
    bool getHavePlayed() const { return havePlayed_; }
    void setHavePlayed(bool played) { havePlayed_ = played; }
    /// A decision may be sent only while this holds: the server answered the last one.
    bool getHaveRecieveMenuCmd() const { return haveRecieveMenuCmd_; }
    void setHaveRecieveMenuCmd(bool received) { haveRecieveMenuCmd_ = received; }

    /// What the bar offers the user now, by name ("hit", "stand", "double",
    /// "split", "surrender", "insurance", "no insurance"), for the desktop
    /// host's transcript. Empty while nothing is offered, also while a
    /// decision waits for the server's answer.
    std::vector<std::string> getOfferedDecisions() const;

    void menuHitTouched();
    void menuStayTouched();
    void menuSurrendTouched();
    void menuDoubleTouched();
    void menuSplitTouched();
    void menuInsuranceYesTouched();
    void menuInsuranceNoTouched();
    void openUIBetLayer();
    void openEmoticonLayer();
    void openGameIntroLayer();
    void openMainOption();

    /// Back to the lobby: with an object, once the round is over; without,
    /// at once (the server is told, the table stops and the lobby replaces
    /// the table scene).
    void notifyToLobbyProcess(engine::RefCounted* object);
    /// Stand up: with an object, once the round is over; without, at once.
    void notifyStandProcess(engine::RefCounted* object);
    /// Another table: with an object, once the round is over; without, at
    /// once. Nothing without a table or while a change is under way.
    void notifyReplaceProcess(engine::RefCounted* object);

    engine::MenuItemSprite* getBackButton() const { return backButton_; }
    engine::MenuItemSprite* getRulesButton() const { return rulesButton_; }
    engine::MenuItemSprite* getEmoticonButton() const { return emoticonButton_; }
    engine::MenuItemSprite* getBetButton() const { return betButton_; }
    engine::Node* getInsuranceBar() const { return insuranceBar_; }
    engine::MenuItemSprite* getInsuranceYesButton() const { return insuranceYes_; }
    engine::MenuItemSprite* getInsuranceNoButton() const { return insuranceNo_; }
    engine::Menu* getDecisionBar() const { return decisionBar_; }
    engine::MenuItemSprite* getHitButton() const { return hit_; }
    engine::MenuItemSprite* getStandButton() const { return stand_; }
    engine::MenuItemSprite* getDoubleButton() const { return double_; }
    engine::MenuItemSprite* getSplitButton() const { return split_; }
    engine::MenuItemSprite* getSurrenderButton() const { return surrender_; }
    UIOptionLayer* getOptionLayer() const { return option_; }
    UIBetLayer* getBetLayer() const { return betLayer_; }
    EmoticonsLayer* getEmoticonsLayer() const { return emoticons_; }

private:
    void buildSideButtons();
    void buildInsuranceBar();
    void buildDecisionBar();
    void observe();
    void openMyTurn();
    /// Turns the five decisions on or off at once.
    void enableDecisions(bool enabled);
    /// The user's money covers `cost`; otherwise the "not enough money" box shows.
    bool checkMoney(long long cost) const;
    /// The user's stake this round; 0 while the user has no seat.
    long long myStake() const;
    /// Hides the emoticon button and stops the bet button after leaving the seat.
    void closeSeatButtons();

    static inline UILayer* instance_ = nullptr;
    int menuState_ = kMenuHidden;
    bool havePlayed_ = false;
    bool haveRecieveMenuCmd_ = true;
    // Children of this layer (menus hold the buttons).
    engine::MenuItemSprite* backButton_ = nullptr;
    engine::MenuItemSprite* rulesButton_ = nullptr;
    engine::MenuItemSprite* emoticonButton_ = nullptr;
    engine::MenuItemSprite* betButton_ = nullptr;
    engine::Node* insuranceBar_ = nullptr;
    engine::MenuItemSprite* insuranceYes_ = nullptr;
    engine::MenuItemSprite* insuranceNo_ = nullptr;
    engine::Menu* decisionBar_ = nullptr;
    engine::MenuItemSprite* stand_ = nullptr;
    engine::MenuItemSprite* surrender_ = nullptr;
    engine::MenuItemSprite* split_ = nullptr;
    engine::MenuItemSprite* double_ = nullptr;
    engine::MenuItemSprite* hit_ = nullptr;
    UIOptionLayer* option_ = nullptr;
    UIBetLayer* betLayer_ = nullptr;
    EmoticonsLayer* emoticons_ = nullptr;
    std::vector<engine::ObserverRegistration> observers_;
};
