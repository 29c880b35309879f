// Runs every node's actions, in start order, once per update.
#pragma once

#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Holds the running actions per target node. Targets are not retained between
/// updates (a node stops its actions when it is cleaned up or destroyed), but
/// both the node and the action are retained while an action steps, so an
/// action that removes its own node (a remove-self inside a sequence) finishes
/// its step, including the calls that follow it.
///
/// An action added during an update starts on the next one. An action
/// completes in the update whose time reaches its duration.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (retaining the action). `paused` is the
    /// target's state when it has no actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    /// Stops the first running action with the tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops the target's actions; a paused target stays paused.
    void removeAllActionsFromTarget(Node* target);
    /// Stops the target's actions and forgets it (its destructor calls this).
    void forgetTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;

    /// A paused target's actions wait, also those it runs later, until it resumes.
    void pauseTarget(Node* target);
    /// A target resumed during an update starts counting on the next one.
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(double dt);

private:
    struct Running {
        RefPtr<Action> action;
        std::uint64_t startSerial = 0;
        bool alive = true;
        bool stepping = false;
    };
    struct TargetActions {
        Node* target = nullptr;
        bool paused = false;
        bool alive = true;
        std::uint64_t resumedSerial = 0;
        std::vector<std::shared_ptr<Running>> actions;
    };

    void compact();
    std::shared_ptr<TargetActions>& entryFor(Node* target, bool paused);
    void stopActions(TargetActions& entry);

    std::unordered_map<Node*, std::shared_ptr<TargetActions>> targets_;
    std::vector<std::shared_ptr<TargetActions>> order_;
    std::uint64_t updateSerial_ = 0;
    int depth_ = 0;
    std::uint64_t currentSerial_ = 0;
    bool needsCompact_ = false;
    /// A release inside `compact` that reaches `compact` again only marks the lists.
    bool compacting_ = false;
};

} // namespace engine
