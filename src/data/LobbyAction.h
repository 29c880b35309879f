// The lobby's action list and its step-up promotion.
#pragma once

#include "core/SocketKey.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

#include <string>

class LobbyStepUpParam;

/// The data object of the lobby's actions, owned by the registry for the
/// whole run. The action-list message rebuilds the list (its step-up result
/// handled as a step-up message of its own); the step-up message replaces
/// the step-up record. Both arrive as empty texts for a black account, so
/// their records empty and nothing is announced.
class LobbyAction : public SocketMessageHandler {
public:
    LobbyAction();
    ~LobbyAction() override;
    LobbyAction(const LobbyAction&) = delete;
    LobbyAction& operator=(const LobbyAction&) = delete;

    /// One server message; keys this object does not answer are ignored. A
    /// null text counts as the empty one.
    void processKeyValue(SocketKey key, const char* text) override;

    /// The actions (`LobbyActionListParam`s); the same retained array for the
    /// life of the object.
    virtual engine::RefArray* getListArray() const { return list_.get(); }
    /// The current step-up promotion; null for none.
    virtual LobbyStepUpParam* getStepUpParam() const;
    /// Where the last action list wants its actions shown ("lobby_action" for the lobby).
    const std::string& getShowString() const { return show_; }

private:
    void actionList(const std::string& text);
    void stepUp(const std::string& text);

    std::string show_;
    engine::RefPtr<engine::RefArray> list_ = engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray());
    engine::RefPtr<LobbyStepUpParam> stepUp_;
};
