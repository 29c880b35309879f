/*
 * Decodes form-encoded text in two passes and registers that decoder as a host method. The first
 * pass turns escapes into raw bytes, and the second checks the whole result as UTF-8. The check
 * has to wait because one character may be spread over several escapes: "%C3%A9" is two bytes but
 * one character.
 */
#include "host/UrlDecode.h"

#include "bridge/HostClasses.h"
#include "host/InProcessHost.h"

#include <cstdint>

namespace host {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is no hex digit; platformUrlDecode uses the same value for a digit
    // past the end.
    return -1;
}

/// Replaces every byte that does not start a well-formed UTF-8 sequence by U+FFFD.
std::string sanitizeUtf8(const std::string& bytes)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        // The bounds test comes first, so the loop below never reads past the end of a truncated
        // sequence.
        bool valid = length > 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (p[i + k] & 0xC0) == 0x80;
        if (valid && length > 1) {
            // The mask keeps the lead byte's payload: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
            std::uint32_t cp = c & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k)
                cp = (cp << 6) | (p[i + k] & 0x3F);
            // Smallest code point each length may encode, indexed by length. C0 AF decodes to
            // 0x2F, below 0x80, and is rejected as overlong.
            const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= minimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            out.append(bytes, i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character after a broken sequence survives: E2
            // 82 41 gives two replacements and then "A".
            ++i;
        }
    }
    return out;
}

} // namespace

HostText platformUrlDecode(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%') {
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            // One bad escape fails the whole text: "a%4" has no second digit and yields null, not
            // "a".
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own increment passes the percent sign.
            i += 2;
        } else {
            bytes += c;
        }
    }
    return sanitizeUtf8(bytes);
}

void registerUrlDecoder(InProcessHost& host)
{
    host.registerMethod(host_method::kUrlDecode, [](const std::vector<HostArg>& args) -> HostResult {
        const auto* text = args.empty() ? nullptr : std::get_if<HostText>(&args[0]);
        // No argument, one of another type and a null text all give a null result.
        if (!text || !*text) return HostText{};
        return platformUrlDecode(**text);
    });
}

} // namespace host
