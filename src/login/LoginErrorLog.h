// The on-screen log of the current login attempt: what the loading steps and the host's socket reported.
#pragma once

#include "engine/node/Node.h"
#include "engine/notify/ObserverRegistration.h"

#include <cstddef>
#include <string>

/// A hidden node of the login scene. While it exists the host's socket error
/// log is on; every "NotifyLoginErrorLog" carrying a text adds a line stamped
/// with the local time ("2026-12-25 06:13:57 : text"). A new login attempt
/// clears it; a connection failure or a loading time-out sends it, which
/// reaches nobody yet: the lines only stay on the node.
class LoginErrorLog : public engine::Node {
public:
    /// The log keeps at most this many bytes: the oldest lines go first, so a
    /// host that keeps reporting cannot make it grow without end.
    static constexpr std::size_t kMaxBytes = 32 * 1024;

    static LoginErrorLog* create();
    bool init() override;

    /// Adds one stamped line with `text`.
    void append(const std::string& text);
    void clearAll() { text_.clear(); }
    /// Hands the log over; there is no receiver, so the text stays as it is.
    void sendLog() { ++sentCount_; }

    const std::string& getText() const { return text_; }
    /// How many times the log was sent.
    int getSentCount() const { return sentCount_; }

private:
    std::string text_;
    int sentCount_ = 0;
    engine::ObserverRegistration errorLog_;
    engine::ObserverRegistration loadingTimeout_;
};
