// Targeted touch dispatch: ordering, claims, swallowing and deferred changes.
#include "engine/input/TouchDispatcher.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Created by the first getInstance call; getInstanceIfExists only reads it, so asking there never
// builds a dispatcher.
TouchDispatcher* sharedTouchDispatcher = nullptr;

// The director must already have a view, because the result of getOpenGLView is used without a
// check.
Point pixelToDesign(Point pixel)
{
    return Director::getInstance()->getOpenGLView()->frameToDesign(pixel);
}

} // namespace

/// While any dispatch runs, the handler list keeps its shape (removals only
/// mark, additions wait), so the loops below may hold indices and pointers
/// into it across delegate calls. The outermost scope applies the changes.
class TouchDispatcher::DispatchScope {
public:
    explicit DispatchScope(TouchDispatcher& dispatcher) : dispatcher_(dispatcher)
    {
        ++dispatcher_.dispatchDepth_;
    }
    // A copy would run the destructor a second time for one increment, so the depth would fall too
    // early and the lists could change under a running loop.
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    ~DispatchScope()
    {
        // Example: a delegate called from touchBegan (depth 1) switches dispatching off, and
        // cancelAll delivers at depth 2. Leaving that delivery brings the depth to 1 and flushes
        // nothing; the flush comes when touchBegan's own scope ends.
        if (--dispatcher_.dispatchDepth_ == 0) dispatcher_.flushDeferred();
    }

private:
    TouchDispatcher& dispatcher_;
};

TouchDispatcher* TouchDispatcher::getInstance()
{
    if (!sharedTouchDispatcher) sharedTouchDispatcher = new TouchDispatcher();
    return sharedTouchDispatcher;
}

TouchDispatcher* TouchDispatcher::getInstanceIfExists()
{
    return sharedTouchDispatcher;
}

void TouchDispatcher::destroyInstance()
{
    // The pointer is cleared before the destructor runs, so the dispatcher can't be reached
    // through it while it is being torn down.
    delete std::exchange(sharedTouchDispatcher, nullptr);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) return;
    const TouchDelegateEntry entry{priority, swallowsTouches};
    if (dispatchDepth_ > 0) {
        // Only the last request per delegate is kept: added at -128 and then at 0 within one
        // dispatch, it ends up at 0. Until the flush, a handler it already has goes on with its
        // old priority and swallowing.
        std::erase_if(pending_, [delegate](const PendingAdd& add) { return add.delegate == delegate; });
        pending_.push_back(PendingAdd{delegate, entry});
        return;
    }
    apply(delegate, entry);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate) return;
    // Dropping the waiting add first lets a removal undo an add made earlier in the same dispatch;
    // otherwise the flush would register the delegate after all.
    std::erase_if(pending_, [delegate](const PendingAdd& add) { return add.delegate == delegate; });
    if (dispatchDepth_ > 0) {
        if (Handler* handler = findHandler(delegate)) handler->removed = true;
        return;
    }
    std::erase_if(handlers_, [delegate](const Handler& handler) { return handler.delegate == delegate; });
    // Claims are held as serials, so those of the erased handler now match nothing. During a
    // dispatch this cleanup is left to flushDeferred.
    dropStaleClaims();
}

void TouchDispatcher::removeAllDelegates()
{
    // Adds requested earlier in the same dispatch are dropped too; ones requested after this call
    // still go through at the flush.
    pending_.clear();
    if (dispatchDepth_ > 0) {
        for (Handler& handler : handlers_)
            handler.removed = true;
        return;
    }
    handlers_.clear();
    dropStaleClaims();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return getEntry(delegate).has_value();
}

std::optional<TouchDelegateEntry> TouchDispatcher::getEntry(const TouchDelegate* delegate) const
{
    // A waiting add outranks the live handler, because its values will replace the handler's at
    // the flush. A delegate live at 0 and re-added at -128 during a dispatch is reported at -128.
    for (const PendingAdd& add : pending_) {
        if (add.delegate == delegate) return add.entry;
    }
    if (const Handler* handler = findHandler(delegate)) return handler->entry;
    return std::nullopt;
}

void TouchDispatcher::setDispatchEvents(bool dispatch)
{
    if (dispatchEvents_ == dispatch) return;
    // The flag must change before cancelAll runs: a delegate that starts a touch from inside its
    // cancelled event is then refused by touchBegan, and nothing new gets into touches_.
    dispatchEvents_ = dispatch;
    if (!dispatch) cancelAll();
}

void TouchDispatcher::touchBegan(int id, Point designLocation)
{
    if (!dispatchEvents_) return;
    if (auto stale = touches_.find(id); stale != touches_.end()) {
        // The host lost this finger's end; its claimers must not wait for it.
        ActiveTouch old = std::move(stale->second);
        // The record leaves the map before its claimers are called, so an end or cancel they send
        // for this id finds nothing and can't deliver the old touch twice.
        touches_.erase(stale);
        deliverTo(Phase::Cancelled, old);
    }

    // Opened only after the old touch's cancellation, which has a scope of its own. When no outer
    // dispatch runs, changes made by the cancelled delegates are therefore in force before the new
    // touch is offered.
    DispatchScope scope(*this);
    ActiveTouch active{RefPtr<Touch>::adopt(new Touch(id, designLocation)), {}};
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].removed) continue;
        if (!handlers_[i].delegate->ccTouchBegan(active.touch.get())) continue;
        // One that unregistered from inside its began hears nothing more of
        // the touch, but a swallowing claim still ate it (a pop-up closed by
        // a tap must not press what lies under it).
        if (!handlers_[i].removed) active.claimers.push_back(handlers_[i].serial);
        // A delegate that re-registers inside its own began is still judged by its old swallowing
        // value here, since the new one waits in pending_.
        if (handlers_[i].entry.swallowsTouches) break;
    }
    if (active.claimers.empty()) return;
    if (!dispatchEvents_) {
        // Switched off by one of the delegates: nothing stays in progress.
        deliverTo(Phase::Cancelled, active);
        return;
    }
    // The record goes in while the scope is still open, so the flush that follows prunes it as
    // well. If A claims without swallowing and B's began then removes A, A's serial is still
    // listed here, and dropStaleClaims takes it out as the scope closes.
    touches_.insert_or_assign(id, std::move(active));
}

void TouchDispatcher::touchMoved(int id, Point designLocation)
{
    deliver(Phase::Moved, id, designLocation);
}

void TouchDispatcher::touchEnded(int id, Point designLocation)
{
    deliver(Phase::Ended, id, designLocation);
}

void TouchDispatcher::touchCancelled(int id, Point designLocation)
{
    deliver(Phase::Cancelled, id, designLocation);
}

void TouchDispatcher::touchDownPixels(int id, Point pixel)
{
    touchBegan(id, pixelToDesign(pixel));
}

void TouchDispatcher::touchMovePixels(int id, Point pixel)
{
    touchMoved(id, pixelToDesign(pixel));
}

void TouchDispatcher::touchUpPixels(int id, Point pixel)
{
    touchEnded(id, pixelToDesign(pixel));
}

void TouchDispatcher::touchCancelPixels(int id, Point pixel)
{
    touchCancelled(id, pixelToDesign(pixel));
}

void TouchDispatcher::deliver(Phase phase, int id, Point designLocation)
{
    if (!dispatchEvents_) return;
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // A copy (moved) or the record itself (ended, cancelled): the delegates may
    // end other touches, or this one, while it is delivered.
    ActiveTouch active;
    if (phase == Phase::Moved) {
        // The copy has its own claimer list but shares the Touch object with the record in the
        // map, so the moveTo below updates both.
        active = it->second;
    } else {
        active = std::move(it->second);
        touches_.erase(it);
    }
    // Done before delivery for all three phases: a touch at (10, 10) that ends at (14, 10) shows
    // its claimers the new location with (10, 10) as the previous one. Touches cancelled by
    // cancelAll skip this step and keep their last location.
    active.touch->moveTo(designLocation);
    deliverTo(phase, active);
}

void TouchDispatcher::deliverTo(Phase phase, ActiveTouch& active)
{
    DispatchScope scope(*this);
    for (const std::uint64_t serial : active.claimers) {
        // Looked up afresh for each claimer, because one called earlier in this loop may have
        // removed a later one; such a serial gives null and is passed over.
        Handler* handler = liveHandler(serial);
        if (!handler) continue;
        TouchDelegate* delegate = handler->delegate;
        switch (phase) {
        case Phase::Moved:
            delegate->ccTouchMoved(active.touch.get());
            break;
        case Phase::Ended:
            delegate->ccTouchEnded(active.touch.get());
            break;
        case Phase::Cancelled:
            delegate->ccTouchCancelled(active.touch.get());
            break;
        }
    }
}

void TouchDispatcher::cancelAll()
{
    // Taking the whole map first leaves touches_ empty while delegates run, so they can't disturb
    // this loop and the active count already reads 0. Touches are cancelled in ascending id order.
    std::map<int, ActiveTouch> touches = std::move(touches_);
    touches_.clear();
    for (auto& [id, active] : touches)
        deliverTo(Phase::Cancelled, active);
}

TouchDispatcher::Handler* TouchDispatcher::liveHandler(std::uint64_t serial)
{
    for (Handler& handler : handlers_) {
        // Serials are not reused, so the first match settles the answer. A delegate removed and
        // added again gets a new serial and does not inherit its old claims.
        if (handler.serial == serial) return handler.removed ? nullptr : &handler;
    }
    return nullptr;
}

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate)
{
    for (Handler& handler : handlers_) {
        // Skipping marked handlers matters when a delegate is removed and then looked up in the
        // same dispatch: its old handler is still in the list but must not count as a
        // registration.
        if (handler.delegate == delegate && !handler.removed) return &handler;
    }
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate) const
{
    // The non-const version only searches and changes nothing, so casting away const here has no
    // effect on the dispatcher.
    return const_cast<TouchDispatcher*>(this)->findHandler(delegate);
}

// Changes handlers_ directly, so it may run only with no dispatch in progress; both callers,
// addTargetedDelegate and flushDeferred, see to that.
void TouchDispatcher::apply(TouchDelegate* delegate, TouchDelegateEntry entry)
{
    if (Handler* existing = findHandler(delegate)) {
        if (existing->entry == entry) return;
        // Copied before the erase, which shifts the elements and leaves `existing` pointing at the
        // wrong one. The copy carries the serial along, and with it the delegate's claims.
        Handler moved = *existing;
        moved.entry = entry;
        handlers_.erase(handlers_.begin() + (existing - handlers_.data()));
        insertSorted(moved);
        return;
    }
    insertSorted(Handler{delegate, entry, ++nextSerial_, false});
}

void TouchDispatcher::insertSorted(Handler handler)
{
    // Ahead of every handler of the same priority: the later registration is asked first.
    auto at = std::find_if(handlers_.begin(), handlers_.end(), [&handler](const Handler& other) {
        // With priorities -128, 0, 0, a new 0 goes in at index 1, before both zeros, while a new 5
        // finds no match and goes to the end.
        return other.entry.priority >= handler.entry.priority;
    });
    handlers_.insert(at, handler);
}

void TouchDispatcher::flushDeferred()
{
    // Marked handlers go before the waiting adds are applied, and the adds keep their call order,
    // so of two added at equal priority the second is asked first.
    std::erase_if(handlers_, [](const Handler& handler) { return handler.removed; });
    std::vector<PendingAdd> pending = std::move(pending_);
    pending_.clear();
    for (const PendingAdd& add : pending)
        apply(add.delegate, add.entry);
    dropStaleClaims();
}

void TouchDispatcher::dropStaleClaims()
{
    for (auto it = touches_.begin(); it != touches_.end();) {
        std::erase_if(it->second.claimers,
                      [this](std::uint64_t serial) { return liveHandler(serial) == nullptr; });
        // A touch whose last claimer has gone is forgotten, and deliver then ignores its later
        // phases. Erasing returns the next position, so the loop steps forward once on either
        // path.
        it = it->second.claimers.empty() ? touches_.erase(it) : std::next(it);
    }
}

} // namespace engine
