// The lobby actions: the action list and the step-up promotion it carries.
#include "data/LobbyAction.h"

#include "core/NotificationNames.h"
#include "data/LobbyActionListParam.h"
#include "data/LobbyStepUpParam.h"
#include "data/LobbyWire.h"

namespace {

/// The show string of the lobby's own action list.
constexpr const char* kLobbyActionShowInLobby = "lobby_action";

} // namespace

LobbyAction::LobbyAction() = default;

LobbyAction::~LobbyAction() = default;

// The pointer is borrowed and null while there is no promotion. The next step-up message drops the
// record, so a caller that keeps it longer must hold its own reference.
LobbyStepUpParam* LobbyAction::getStepUpParam() const
{
    return stepUp_.get();
}

void LobbyAction::processKeyValue(SocketKey key, const char* text)
{
    switch (key) {
    case lobby_wire::kActionList:
        actionList(lobby_wire::filtered(text));
        break;
    case lobby_wire::kStepUp:
        stepUp(lobby_wire::filtered(text));
        break;
    default:
        break;
    }
}

void LobbyAction::actionList(const std::string& text)
{
    namespace wire = lobby_wire;
    // Cleared before parsing, so an unusable text leaves an empty list, not the old entries.
    list_->removeAllObjects();
    Json::Value root;
    const bool parsed = wire::parseAs(Json::objectValue, text, root);
    // Set before the nested step-up message below, because stepUp compares it to decide whether to
    // show the promotion. It is also overwritten when parsing failed.
    show_ = wire::textOf(wire::member(root, "show"));
    if (!parsed) return;
    const Json::Value& action = wire::member(root, kLobbyActionShowInLobby);
    if (!action.isNull()) {
        engine::RefPtr<LobbyActionListParam> entry(LobbyActionListParam::create());
        entry->setNameString(wire::textOf(wire::member(action, "name")).c_str());
        entry->setStatus(wire::intOf(wire::member(action, "status")));
        entry->setPicNumber(1);
        // The step-up promotion travels inside the action as a step-up
        // message's text; a missing one is written "null", which no step reads.
        const std::string result = engine::writeJsonCompact(wire::member(action, "result"));
        if (!result.empty()) {
            // Runs stepUp to its end before the list is announced. A missing result arrives as
            // "null", which clears the promotion, yet the action is still listed.
            processKeyValue(wire::kStepUp, result.c_str());
            list_->addObject(entry.get());
        }
    }
    // Also posted when the text has no lobby action, with the list then empty, but not when
    // parsing failed.
    wire::post(notification_names::NotifyActionListDone);
}

void LobbyAction::stepUp(const std::string& text)
{
    namespace wire = lobby_wire;
    // Dropped first, so a text that is not an array leaves no promotion.
    stepUp_.reset();
    Json::Value root;
    if (!wire::parseAs(Json::arrayValue, text, root)) return;
    engine::RefPtr<LobbyStepUpParam> record(LobbyStepUpParam::create());
    // Fields are read by position: [1, 3, 500, ...] gives ShowActive 1, ContiDays 3 and WinMoney
    // 500.
    record->setShowActive(wire::intOf(wire::element(root, 0)));
    record->setContiDays(wire::intOf(wire::element(root, 1)));
    record->setWinMoney(wire::int64Of(wire::element(root, 2)));
    record->setStartTime(wire::textOf(wire::element(root, 3)).c_str());
    record->setEndTime(wire::textOf(wire::element(root, 4)).c_str());
    record->setShowIcon(wire::intOf(wire::element(root, 5)));
    // Stored before the notification, so an observer can already read it through getStepUpParam.
    stepUp_ = record;
    if (record->getShowActive() == 1 && show_ == kLobbyActionShowInLobby)
        wire::post(notification_names::NotifyShowStepUp);
}
