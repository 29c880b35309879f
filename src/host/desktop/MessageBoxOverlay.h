// The window's message box: a panel drawn over the scene until a tap closes it.
#pragma once

#include "engine/base/RefPtr.h"

#include <deque>
#include <string>

namespace engine {
class Node;
}

namespace desktop {

/// Shows message boxes as the director's overlay (see Director::setOverlay):
/// the scene dimmed, a panel in the middle of what is visible with the
/// title, the text and the button's word. One at a time, in the order asked;
/// the frames go on under it.
class MessageBoxOverlay {
public:
    MessageBoxOverlay();
    /// Takes the box off the director if it is still there.
    ~MessageBoxOverlay();
    MessageBoxOverlay(const MessageBoxOverlay&) = delete;
    MessageBoxOverlay& operator=(const MessageBoxOverlay&) = delete;

    /// Shows the box now, or after the ones already asked for.
    void show(const std::string& text, const std::string& title, const std::string& button);
    bool isShowing() const { return shown_ != nullptr; }
    /// Closes the shown box; the next one waiting, if any, takes its place.
    void dismiss();
    /// The tree drawn for the shown box (null when none is shown).
    engine::Node* shownTree() const { return shown_.get(); }

private:
    struct Box {
        std::string text;
        std::string title;
        std::string button;
    };
    void showNext();

    std::deque<Box> waiting_;
    engine::RefPtr<engine::Node> shown_;
};

} // namespace desktop
