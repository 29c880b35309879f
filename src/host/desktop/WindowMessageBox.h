// The message box of the desktop window: printed as the desktop host prints it, and shown over the scene.
#pragma once

#include "host/desktop/PrintedMessageBox.h"

namespace desktop {

class MessageBoxOverlay;

/// Each box is printed (PrintedMessageBox) and shown on `overlay` until
/// tapped; the library goes on meanwhile, as with a device's box.
class WindowMessageBox final : public engine::MessageBoxBackend {
public:
    WindowMessageBox(PrintedMessageBox printed, MessageBoxOverlay& overlay);
    void showMessageBox(const std::string& text, const std::string& title,
                        const std::string& button) override;

private:
    PrintedMessageBox printed_;
    MessageBoxOverlay& overlay_;
};

} // namespace desktop
