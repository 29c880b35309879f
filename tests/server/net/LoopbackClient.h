// A client of a ServerRunner over a real loopback socket, on the test's own
// io_context: nothing moves unless the test polls it.
#pragma once

#include "server/net/LineFraming.h"

#include <asio.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace server::testing {

class LoopbackClient {
public:
    LoopbackClient(asio::io_context& io, unsigned short port) : socket_(io)
    {
        socket_.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
        socket_.set_option(asio::ip::tcp::no_delay(true));
        read();
    }

    /// Writes `bytes` as they are (the kernel buffers them; nothing waits).
    void sendBytes(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
    /// Sends a command as the library sends one: escaped, one line.
    void sendLine(const std::string& line) { sendBytes(net::frameCommand(line)); }
    void close()
    {
        asio::error_code ignored;
        socket_.close(ignored);
    }

    /// The messages received so far, unescaped.
    const std::vector<net::Message>& messages() const { return messages_; }
    int count(int key) const
    {
        int n = 0;
        for (const net::Message& message : messages_)
            n += message.key == key;
        return n;
    }
    /// Whether the server ended the connection.
    bool closed() const { return closed_; }

private:
    void read()
    {
        socket_.async_read_some(asio::buffer(buffer_),
                                [this](const asio::error_code& error, std::size_t size) {
                                    if (error) {
                                        closed_ = true;
                                        return;
                                    }
                                    std::vector<std::string> lines;
                                    splitter_.feed(std::string_view(buffer_.data(), size), lines);
                                    for (const std::string& line : lines)
                                        if (const auto text = net::unescapeLine(line))
                                            if (const auto message = net::parseMessage(*text))
                                                messages_.push_back(*message);
                                    read();
                                });
    }

    asio::ip::tcp::socket socket_;
    std::array<char, 4096> buffer_{};
    net::LineSplitter splitter_;
    std::vector<net::Message> messages_;
    bool closed_ = false;
};

/// Polls `io` until `done` holds; false when it still does not after many rounds.
inline bool pollUntil(asio::io_context& io, const std::function<bool()>& done)
{
    for (int round = 0; round < 200000; ++round) {
        if (done()) return true;
        if (io.stopped()) io.restart();
        io.poll();
    }
    return done();
}

/// Polls `io` until a few rounds in a row find nothing to do: every byte
/// written to a loopback socket by then has been read and handled.
inline void pollUntilIdle(asio::io_context& io)
{
    for (int idle = 0, round = 0; idle < 3 && round < 200000; ++round) {
        if (io.stopped()) io.restart();
        idle = io.poll() == 0 ? idle + 1 : 0;
    }
}

} // namespace server::testing
