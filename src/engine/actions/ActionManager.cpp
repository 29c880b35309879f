/*
 * Steps the running actions of every unpaused target and stops each one when it is done or
 * removed. A map finds a target's entry and a vector keeps the start order; both share the same
 * entry objects. Callbacks may add, remove, pause or even update again while a step runs, so
 * removal only clears an `alive` flag, and `compact` drops dead records once no update is active.
 * Serial numbers, one per update, decide which actions are too new to step yet.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/node/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

// `paused` counts only when the entry is created; an existing entry keeps its own state. The
// returned reference points into the map and is good until that entry is erased.
std::shared_ptr<ActionManager::TargetActions>& ActionManager::entryFor(Node* target, bool paused)
{
    auto& entry = targets_[target];
    if (!entry) {
        entry = std::make_shared<TargetActions>();
        entry->target = target;
        entry->paused = paused;
        order_.push_back(entry);
    }
    return entry;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    if (action->getTarget()) {
        // One action object steps one target; running it again would step it twice.
        logDiagnostic("action already running: run a clone of it instead");
        return;
    }
    auto& entry = entryFor(target, paused);
    auto running = std::make_shared<Running>();
    running->action = action;
    // Outside an update this is 0, below any update's serial, so the next update steps the action.
    // Added during update 5 it is 5, and the test `5 >= 5` makes it wait for update 6.
    running->startSerial = currentSerial_;
    // Listed before it starts, so a removal made from inside `startWithTarget` can find it.
    entry->actions.push_back(running);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    // An action that never started has a null original target, which is never a key here, so the
    // call does nothing.
    auto it = targets_.find(action->getOriginalTarget());
    if (it == targets_.end()) return;
    for (auto& running : it->second->actions) {
        if (running->alive && running->action.get() == action) {
            // Marked dead before `stop`, so a removal made from inside `stop` passes over it
            // instead of stopping it twice. `keep` holds the action until that call returns.
            running->alive = false;
            needsCompact_ = true;
            RefPtr<Action> keep = running->action;
            action->stop();
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (tag == kInvalidActionTag) return;
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& running : it->second->actions) {
        if (running->alive && running->action->getTag() == tag) {
            running->alive = false;
            needsCompact_ = true;
            RefPtr<Action> keep = running->action;
            keep->stop();
            break;
        }
    }
    compact();
}

void ActionManager::stopActions(TargetActions& entry)
{
    for (auto& running : entry.actions) {
        if (running->alive) {
            running->alive = false;
            needsCompact_ = true;
            RefPtr<Action> keep = running->action;
            keep->stop();
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::shared_ptr<TargetActions> entry = it->second;
    // An unpaused entry leaves the map before its actions stop, so an action that a `stop` call
    // adds to this target gets a fresh entry. A paused entry has to stay, since it holds the pause
    // flag.
    if (!entry->paused) {
        targets_.erase(it);
        entry->alive = false;
        needsCompact_ = true;
    }
    stopActions(*entry);
    compact();
}

// Unlike `removeAllActionsFromTarget`, this drops the pause flag too. The pointer serves only as a
// key and is not dereferenced here, so a node can call it from its destructor.
void ActionManager::forgetTarget(Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    std::shared_ptr<TargetActions> entry = it->second;
    targets_.erase(it);
    entry->alive = false;
    needsCompact_ = true;
    stopActions(*entry);
    compact();
}

void ActionManager::removeAllActions()
{
    // Works from a copy because forgetting a target changes `order_`. A target forgotten along the
    // way is simply not found when its turn comes.
    std::vector<Node*> targets;
    targets.reserve(order_.size());
    for (auto& entry : order_) {
        if (entry->alive) targets.push_back(entry->target);
    }
    for (Node* target : targets)
        forgetTarget(target);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    // Untagged actions share the invalid tag; like removeActionByTag, it names none of them.
    if (tag == kInvalidActionTag) return nullptr;
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (const auto& running : it->second->actions) {
        if (running->alive && running->action->getTag() == tag) return running->action.get();
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return 0;
    // Dead records can linger in the list until `compact` runs, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(it->second->actions.begin(), it->second->actions.end(),
                                                  [](const auto& r) { return r->alive; }));
}

void ActionManager::pauseTarget(Node* target)
{
    // Creates an entry even for a target with no actions, so the pause is remembered for those
    // added later; `compact` keeps empty entries while they are paused.
    if (target) entryFor(target, true)->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second->paused = false;
    if (depth_ > 0) it->second->resumedSerial = currentSerial_;
    // An entry kept only for its pause flag may now be empty and ready to drop.
    needsCompact_ = true;
    compact();
}

bool ActionManager::isTargetPaused(Node* target) const
{
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->paused;
}

void ActionManager::update(double dt)
{
    // Written this way round so that NaN is refused along with negative times; zero still steps.
    if (!(dt >= 0)) return;
    // Nested updates (a hand advance from inside a callback) step every action
    // but the ones stepping right now; lists are tidied by the outermost.
    ++depth_;
    const std::uint64_t outerSerial = currentSerial_;
    const std::uint64_t serial = ++updateSerial_;
    currentSerial_ = serial;
    // The count is taken once, so targets added by callbacks are not visited. Indexing survives
    // growth of `order_`, and nothing shifts because `compact` does nothing while `depth_` is
    // above 0.
    const std::size_t targetCount = order_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        std::shared_ptr<TargetActions> entry = order_[i];
        // Serials grow: one at least this update's means "started or resumed
        // during this update or a hand advance nested in it", so it waits.
        if (!entry->alive || entry->paused || entry->resumedSerial >= serial) continue;
        RefPtr<Node> keepTarget(entry->target);
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t j = 0; j < actionCount && entry->alive && !entry->paused; ++j) {
            std::shared_ptr<Running> running = entry->actions[j];
            // `stepping` keeps a nested update from entering an action whose step is still on the
            // stack.
            if (!running->alive || running->stepping || running->startSerial >= serial) continue;
            RefPtr<Action> keepAction = running->action;
            running->stepping = true;
            keepAction->step(dt);
            running->stepping = false;
            // The step may have removed the action, which already stopped it; checking `alive`
            // avoids a second `stop`.
            if (running->alive && keepAction->isDone()) {
                running->alive = false;
                needsCompact_ = true;
                keepAction->stop();
            }
        }
    }
    // Back in update 5 after a nested update 6, new actions are stamped 5 again; those stamped 6
    // also wait, since 6 is not below 5.
    currentSerial_ = outerSerial;
    --depth_;
    needsCompact_ = true;
    compact();
}

void ActionManager::compact()
{
    if (depth_ > 0 || compacting_ || !needsCompact_) return;
    compacting_ = true;
    // Letting a finished action go may destroy the last holder of a node (a
    // callback that captured it), whose destructor comes back here to forget
    // its own actions. So the lists are tidied first and the finished actions
    // let go afterwards, and whatever that changed is tidied in another pass.
    while (needsCompact_) {
        needsCompact_ = false;
        std::vector<std::shared_ptr<Running>> finished;
        for (auto& entry : order_) {
            for (auto& running : entry->actions) {
                if (!running->alive) finished.push_back(running);
            }
            std::erase_if(entry->actions, [](const auto& r) { return !r->alive; });
            // Testing `alive` first matters: a forgotten entry may already have a newer one under
            // the same target, and erasing by key would remove that one.
            if (entry->alive && entry->actions.empty() && !entry->paused) {
                entry->alive = false;
                targets_.erase(entry->target);
            }
        }
        std::vector<std::shared_ptr<TargetActions>> forgotten;
        for (auto& entry : order_) {
            if (!entry->alive) forgotten.push_back(entry);
        }
        std::erase_if(order_, [](const auto& e) { return !e->alive; });
        // Released only now, with both lists consistent. A destructor that gets back to `compact`
        // finds `compacting_` set and returns, leaving `needsCompact_` for the loop to see.
        finished.clear();
        forgotten.clear();
    }
    compacting_ = false;
}

} // namespace engine
