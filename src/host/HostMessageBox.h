// The platform message box of a device: the host shows it.
#pragma once

#include "engine/services/MessageBox.h"
#include "host/GlueReport.h"

namespace host {

/// Sends every box to the host's surface (`GameSurface.showMessageBox`,
/// message, title and button) and keeps nothing. A host without that method
/// gets one diagnostic line, at the first box, and no more.
class HostMessageBox final : public engine::MessageBoxBackend {
public:
    void showMessageBox(const std::string& text, const std::string& title,
                        const std::string& button) override;

private:
    GlueReport report_;
};

} // namespace host
