// The desktop host's message box: one line of the session's output per box.
#pragma once

#include "engine/services/MessageBox.h"

#include <cstdio>
#include <functional>
#include <string>

namespace desktop {

/// "message box: <title> | <text> [<button>]", on one line: a line break in
/// a text is written as "\n".
std::string messageBoxLine(const std::string& text, const std::string& title, const std::string& button);

/// Prints each box the library asks for to `out`, headed by the session's
/// clock as the other timed lines are ("  4.50 s  message box: ..."), so a
/// person running the host reads it where it happened. Shows nothing and
/// waits for nobody: the library goes on as if the box were dismissed.
class PrintedMessageBox final : public engine::MessageBoxBackend {
public:
    PrintedMessageBox(std::FILE* out, std::function<double()> clock);
    void showMessageBox(const std::string& text, const std::string& title,
                        const std::string& button) override;

private:
    std::FILE* out_;
    std::function<double()> clock_;
};

} // namespace desktop
