#include "support/UsualHost.h"

#include "bridge/HostClasses.h"

#include <cstdint>

namespace testing_support {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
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
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) valid = (p[i + k] & 0xC0) == 0x80;
        if (valid && length > 1) {
            std::uint32_t cp = c & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
            const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = cp >= minimum[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (valid) {
            out.append(bytes, i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

host::HostResult voidResult(const std::vector<host::HostArg>&)
{
    return {};
}

} // namespace

host::HostText platformUrlDecode(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%') {
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            bytes += c;
        }
    }
    return sanitizeUtf8(bytes);
}

void registerUsualHost(host::InProcessHost& host)
{
    host.registerMethod({host_class::kUrlDecoder, "decode", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
                        [](const std::vector<host::HostArg>& args) -> host::HostResult {
                            const auto* text = args.empty() ? nullptr : std::get_if<host::HostText>(&args[0]);
                            if (!text || !*text) return host::HostText{};
                            return platformUrlDecode(**text);
                        });
    const host::HostMethod recorded[] = {
        {host_class::kDataProcess, "sendString", "(Ljava/lang/String;)V"},
        {host_class::kDataProcess, "disconnect_", "()V"},
        {host_class::kGetHost, "loginByAccountAndPassword_", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {host_class::kGetHost, "regisiterByString_", "(Ljava/lang/String;)V"},
        {host_class::kGetHost, "loginByFacebook_", "()V"},
        {host_class::kGetHost, "loginByYahoo_", "()V"},
        {host_class::kGetHost, "loginByTwitter_", "()V"},
        {host_class::kGetHost, "loginByTrial_", "()V"},
        {host_class::kGameInstance, "readFileFromHttpURL_", "(Ljava/lang/String;IIJJ)V"},
        {host_class::kGameInstance, "writeFileFromHttpURL_", "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"},
        {host_class::kGameInstance, "writeZipFileFromHttpURL_", "(Ljava/lang/String;Ljava/lang/String;IIJJ)V"},
    };
    for (const host::HostMethod& method : recorded) host.registerMethod(method, voidResult);
}

std::vector<std::string> sentLines(const host::InProcessHost& host)
{
    std::vector<std::string> lines;
    for (const auto& call : host.callsOf("sendString")) {
        const auto* text = call.args.empty() ? nullptr : std::get_if<host::HostText>(&call.args[0]);
        lines.push_back(text && *text ? **text : std::string());
    }
    return lines;
}

} // namespace testing_support
