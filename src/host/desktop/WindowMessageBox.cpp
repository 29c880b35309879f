/*
 * Passes each message box on to the printed form, which it owns, and then to the overlay, which it
 * only refers to and which must outlive it.
 */
#include "host/desktop/WindowMessageBox.h"

#include "host/desktop/MessageBoxOverlay.h"

#include <utility>

namespace desktop {

WindowMessageBox::WindowMessageBox(PrintedMessageBox printed, MessageBoxOverlay& overlay)
    : printed_(std::move(printed)), overlay_(overlay)
{
}

void WindowMessageBox::showMessageBox(const std::string& text, const std::string& title,
                                      const std::string& button)
{
    printed_.showMessageBox(text, title, button);
    overlay_.show(text, title, button);
}

} // namespace desktop
