// The back and menu keys, delivered to every keypad delegate in registration order.
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Null until the first getInstance call, and again after destroyInstance; a later getInstance then
// builds a fresh dispatcher with no delegates.
KeypadDispatcher* sharedKeypadDispatcher = nullptr;

} // namespace

KeypadDispatcher* KeypadDispatcher::getInstance()
{
    if (!sharedKeypadDispatcher) sharedKeypadDispatcher = new KeypadDispatcher();
    return sharedKeypadDispatcher;
}

KeypadDispatcher* KeypadDispatcher::getInstanceIfExists()
{
    return sharedKeypadDispatcher;
}

void KeypadDispatcher::destroyInstance()
{
    delete std::exchange(sharedKeypadDispatcher, nullptr);
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    // A delegate marked removed in the current delivery no longer counts as registered, so it can
    // be added again at once. It then waits in pending_ and joins at the end of the list, losing
    // its old place.
    if (!delegate || isRegistered(delegate)) return;
    if (deliveryDepth_ > 0) {
        pending_.push_back(delegate);
        return;
    }
    entries_.push_back(Entry{delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    std::erase(pending_, delegate);
    if (deliveryDepth_ > 0) {
        for (Entry& entry : entries_) {
            // Erasing here would shift the list under the loop in deliver: with A, B, C, if A
            // removed itself at index 0, B would slide into its slot and index 1 would already be
            // C, so B would miss the key.
            if (entry.delegate == delegate) entry.removed = true;
        }
        return;
    }
    std::erase_if(entries_, [delegate](const Entry& entry) { return entry.delegate == delegate; });
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::ranges::find(pending_, delegate) != pending_.end() ||
           std::ranges::any_of(entries_, [delegate](const Entry& entry) {
               return entry.delegate == delegate && !entry.removed;
           });
}

void KeypadDispatcher::keyPressed(int keyCode)
{
    switch (keyCode) {
    case kKeyBack:
        backClicked();
        break;
    case kKeyMenu:
        menuClicked();
        break;
    default:
        break;
    }
}

void KeypadDispatcher::backClicked()
{
    deliver(&KeypadDelegate::keyBackClicked);
}

void KeypadDispatcher::menuClicked()
{
    deliver(&KeypadDelegate::keyMenuClicked);
}

void KeypadDispatcher::deliver(void (KeypadDelegate::*key)())
{
    // The list keeps its shape during a delivery (removals only mark,
    // additions wait), so an index stays valid across the delegates' calls.
    ++deliveryDepth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The mark is read just before each call, so a delegate removed by an earlier one in the
        // same delivery is skipped.
        if (!entries_[i].removed) (entries_[i].delegate->*key)();
    }
    // A delegate may send another key from inside its callback. That inner delivery brings the
    // depth from 2 to 1 and leaves here, because the outer loop still holds an index into
    // entries_.
    if (--deliveryDepth_ > 0) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    std::vector<KeypadDelegate*> pending = std::move(pending_);
    pending_.clear();
    for (KeypadDelegate* delegate : pending)
        entries_.push_back(Entry{delegate, false});
}

} // namespace engine
