/*
 * Forwards message box requests to one process-wide backend, created on first use as a recorder
 * that stores each request's three strings, and lets callers swap it.
 */
#include "engine/services/MessageBox.h"

#include <utility>

namespace engine {
namespace {

std::unique_ptr<MessageBoxBackend>& currentBackend()
{
    static std::unique_ptr<MessageBoxBackend> backend = std::make_unique<RecordingMessageBox>();
    return backend;
}

} // namespace

void RecordingMessageBox::showMessageBox(const std::string& text, const std::string& title,
                                         const std::string& button)
{
    calls_.push_back({text, title, button});
}

void showMessageBox(const std::string& text, const std::string& title, const std::string& button)
{
    getMessageBoxBackend().showMessageBox(text, title, button);
}

MessageBoxBackend& getMessageBoxBackend()
{
    return *currentBackend();
}

std::unique_ptr<MessageBoxBackend> setMessageBoxBackend(std::unique_ptr<MessageBoxBackend> backend)
{
    // A null is replaced so that getMessageBoxBackend can dereference the pointer without a check.
    if (!backend) backend = std::make_unique<RecordingMessageBox>();
    // Discarding the result destroys the old backend, along with any calls it recorded.
    return std::exchange(currentBackend(), std::move(backend));
}

} // namespace engine
