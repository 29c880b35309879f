// The platform's modal message box, behind a replaceable backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Shows a message box with one button. Title and text may be empty.
class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    virtual void showMessageBox(const std::string& text, const std::string& title,
                                const std::string& button) = 0;
};

struct MessageBoxCall {
    std::string text;
    std::string title;
    std::string button;
    bool operator==(const MessageBoxCall&) const = default;
};

/// Keeps every message box asked for, in order; shows nothing. The default
/// backend, and the one the headless host and tests read.
class RecordingMessageBox : public MessageBoxBackend {
public:
    void showMessageBox(const std::string& text, const std::string& title,
                        const std::string& button) override;
    const std::vector<MessageBoxCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<MessageBoxCall> calls_;
};

/// Shows and keeps nothing: the backend of a build with nobody to show a box
/// to, where a recorder would grow with every box asked for.
class SilentMessageBox : public MessageBoxBackend {
public:
    void showMessageBox(const std::string& /*text*/, const std::string& /*title*/,
                        const std::string& /*button*/) override
    {
    }
};

/// Shows a message box through the current backend.
void showMessageBox(const std::string& text, const std::string& title, const std::string& button);

/// The current backend (a RecordingMessageBox until one is set).
MessageBoxBackend& getMessageBoxBackend();
/// Installs `backend` and returns the previous one; null installs a fresh
/// RecordingMessageBox.
std::unique_ptr<MessageBoxBackend> setMessageBoxBackend(std::unique_ptr<MessageBoxBackend> backend);

} // namespace engine
