// How messages travel over the socket: one message per line.
//
// A client's command is its line as the library sent it. A server message is
// its key in decimal, one blank and its text ("84 [\"2T\",[\"2T\"],[10,0],0,0,311]");
// an empty text leaves just the key and the blank. A text may hold any byte:
// a backslash, a line feed, a carriage return and a NUL travel as "\\",
// "\n", "\r" and "\0", so a line never breaks inside a message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::net {

/// The longest line either side accepts, without its line feed.
inline constexpr std::size_t kMaxLineBytes = 8 * 1024;

/// The escaped form of `text`, without the line feed.
std::string escapeLine(std::string_view text);
/// The text an escaped line stands for; nothing for a backslash before any
/// other character or at the end.
std::optional<std::string> unescapeLine(std::string_view line);

/// "<key> <escaped text>\n".
std::string frameMessage(int key, std::string_view text);
/// "<escaped line>\n".
std::string frameCommand(std::string_view line);

struct Message {
    int key = 0;
    std::string text;
};
/// A server message from one unescaped line; nothing when it does not start
/// with a key of 1 to 9 digits followed by a blank or the end.
std::optional<Message> parseMessage(std::string_view line);

/// Cuts a byte stream into lines. Bytes come as they arrive; every complete
/// line (still escaped, without its line feed or a carriage return before it)
/// is handed out in order.
class LineSplitter {
public:
    enum class Result {
        Ok,
        /// A line grew past kMaxLineBytes: the stream can no longer be trusted.
        TooLong,
    };
    /// Appends `bytes` and moves the complete lines to `lines`.
    Result feed(std::string_view bytes, std::vector<std::string>& lines);
    /// Bytes of an unfinished line held back.
    std::size_t pending() const { return partial_.size(); }

private:
    std::string partial_;
};

} // namespace server::net
