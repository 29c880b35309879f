// The desktop host's connection to the game server: one TCP socket on the
// session's event loop, as the host application's own connection.
#pragma once

#include "bridge/HostEntries.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace asio {
class io_context;
}

namespace host {
class InProcessHost;
}

namespace desktop {

/// Connects to the server on the first login call and carries the library's
/// lines to it and the server's messages back. Everything happens in the
/// handlers of `io`, which the session polls between frames; nothing here
/// runs on another thread.
///
/// On each new connection it raises the connection phases the host
/// application raises, on ProfileData: 22 when it starts connecting, 23 once
/// connected, 24 once the login line is written and 25 when the first server
/// line arrives. Every server message (one escaped line, see
/// server/net/LineFraming.h) goes to the data object that owns its key
/// (receiverForKey); a line without a receiver or that does not read as a
/// message is dropped with one trace line. A connection that is lost (it
/// cannot be made, a read or write fails, the server closes it, or the server
/// sends a line over the length limit) reaches the library once as the socket
/// result "disconnect"; one the library closes itself does not.
class SocketHost {
public:
    /// What the host hands on: the receiver, the key and the text, after the library had it.
    using Observer =
        std::function<void(host_entry::MessageReceiver receiver, int key, const std::string& text)>;

    /// Trace lines ("<- GameData 84 [...]") go to `trace`, dated by the clock of `setClock` once given.
    SocketHost(asio::io_context& io, std::string host, unsigned short port, std::FILE* trace);
    ~SocketHost();
    SocketHost(const SocketHost&) = delete;
    SocketHost& operator=(const SocketHost&) = delete;

    /// The server to connect to from the next connection on (the embedded server's port is known late).
    void setServer(std::string host, unsigned short port);
    void setClock(std::function<double()> now);
    void setObserver(Observer observer);

    /// Registers the socket's, the login's and the network status' host
    /// methods: DataProcess sendString (the line, framed; lines before the
    /// login line is written wait for it, lines without a connection are
    /// dropped), disconnect_ (closes without a socket result), startReconnect_
    /// (a new connection with the last login line; false before any login),
    /// errorLogEnable_; GetHost's logins (each closes any connection without a
    /// socket result, connects anew and writes its login line first, see
    /// LoginLines.h; a guest login asks for the guest account the server gave
    /// earlier in the run); GameInstance getNetworkStatus_ (true).
    void registerOn(host::InProcessHost& host);

    /// Loses the connection as a failing network would: the library hears
    /// "disconnect" (once), as with any other loss. Nothing without a connection.
    void loseConnection(const std::string& why);

    bool isConnected() const;
    /// Logins asked for since the start (reconnects not counted).
    int loginCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace desktop
