/*
 * Turns text into single-line frames and back, and cuts a received byte stream into lines.
 * Escaping removes raw line feeds from a text, so the splitter can treat a line feed as the end of
 * a message. The splitter hands out lines still escaped; the receiver unescapes them before
 * parsing.
 */
#include "server/net/LineFraming.h"

#include <charconv>

namespace server::net {

std::string escapeLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\0':
            line += "\\0";
            break;
        default:
            line += c;
        }
    }
    return line;
}

std::optional<std::string> unescapeLine(std::string_view line)
{
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        // Steps onto the escaped character; a lone backslash at the end has none, so the line is
        // refused.
        if (++i == line.size()) return std::nullopt;
        switch (line[i]) {
        case '\\':
            text += '\\';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case '0':
            text += '\0';
            break;
        default:
            return std::nullopt;
        }
    }
    return text;
}

std::string frameMessage(int key, std::string_view text)
{
    return std::to_string(key) + ' ' + escapeLine(text) + '\n';
}

std::string frameCommand(std::string_view line)
{
    return escapeLine(line) + '\n';
}

std::optional<Message> parseMessage(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below cannot
    // overflow.
    if (digits == 0 || digits > 9) return std::nullopt;
    if (digits < line.size() && line[digits] != ' ') return std::nullopt;
    Message message;
    std::from_chars(line.data(), line.data() + digits, message.key);
    // "84" and "84 " both give key 84 with an empty text; further blanks belong to the text.
    if (digits < line.size()) message.text = std::string(line.substr(digits + 1));
    return message;
}

LineSplitter::Result LineSplitter::feed(std::string_view bytes, std::vector<std::string>& lines)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // Without a line feed, end is npos and the piece is all the remaining bytes, kept in
        // partial_ for the next call.
        const std::string_view piece = bytes.substr(0, end);
        // One byte over the limit may be the carriage return of a full-length line.
        if (partial_.size() + piece.size() > kMaxLineBytes + 1) return Result::TooLong;
        partial_ += piece;
        if (end == std::string_view::npos) break;
        if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
        // Checked again without the carriage return: 8193 bytes ending in one pass as 8192, while
        // 8193 others are too long.
        if (partial_.size() > kMaxLineBytes) return Result::TooLong;
        lines.push_back(std::move(partial_));
        // A moved-from string has unspecified content, so it is emptied before the next line is
        // gathered.
        partial_.clear();
        bytes.remove_prefix(end + 1);
    }
    return Result::Ok;
}

} // namespace server::net
