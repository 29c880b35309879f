/*
 * Turns each message box into one timed line of output. `showMessageBox` formats the three texts
 * through `messageBoxLine`, which flattens each of them first, and returns without waiting for an
 * answer.
 */
#include "host/desktop/PrintedMessageBox.h"

#include <utility>

namespace desktop {
namespace {

/// The text with its line breaks written out, so the box stays one line.
std::string oneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A carriage return is dropped, so "\r\n" and "\n" both come out as a backslash and an
        // "n".
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string messageBoxLine(const std::string& text, const std::string& title, const std::string& button)
{
    return "message box: " + oneLine(title) + " | " + oneLine(text) + " [" + oneLine(button) + "]";
}

PrintedMessageBox::PrintedMessageBox(std::FILE* out, std::function<double()> clock)
    : out_(out), clock_(std::move(clock))
{
}

void PrintedMessageBox::showMessageBox(const std::string& text, const std::string& title,
                                       const std::string& button)
{
    // An empty clock function would throw when called, so the time is then printed as 0.00.
    std::fprintf(out_, "%6.2f s  %s\n", clock_ ? clock_() : 0.0, messageBoxLine(text, title, button).c_str());
}

} // namespace desktop
