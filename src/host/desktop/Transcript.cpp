#include "host/desktop/Transcript.h"

#include "bridge/HostEntries.h"
#include "core/HostInput.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

/// The next field up to a single blank; the rest of the line stays in `line`.
std::string_view takeField(std::string_view& line)
{
    const auto blank = line.find(' ');
    const std::string_view field = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    return field;
}

bool parseDelay(std::string_view field, double& delay)
{
    const std::string text(field);
    char* end = nullptr;
    delay = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(delay) && delay >= 0 && delay <= 86400;
}

bool parseKey(std::string_view field, SocketKey& key)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), key);
    return error == std::errc{} && end == field.data() + field.size() && !field.empty();
}

/// "down|move|up|cancel X Y" for touch `id`; false when the text is not one.
bool deliverTouch(int id, const std::string& text)
{
    char phase[8] = {};
    float x = 0, y = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%7s %f %f %c", phase, &x, &y, &extra) != 3) return false;
    const std::string which = phase;
    if (which == "down") {
        app::touchDown(id, x, y);
    } else if (which == "move") {
        app::touchMove(id, x, y);
    } else if (which == "up") {
        app::touchUp(id, x, y);
    } else if (which == "cancel") {
        app::touchCancel(id, x, y);
    } else {
        return false;
    }
    return true;
}

bool knownReceiver(const std::string& name)
{
    return name == "DataProcess" || name == "GetHost" || name == "Notification" || name == "Touch" ||
           name == "Key" || host_entry::receiverNamed(name).has_value();
}

} // namespace

std::optional<std::vector<TranscriptLine>> parseTranscript(const std::string& contents, std::string& error)
{
    std::vector<TranscriptLine> lines;
    std::istringstream in(contents);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw.front() == '#') continue;
        std::string_view rest = raw;
        TranscriptLine line;
        const std::string_view delay = takeField(rest);
        line.receiver = std::string(takeField(rest));
        const std::string_view key = takeField(rest);
        line.text = std::string(rest);
        if (!parseDelay(delay, line.delay) || !knownReceiver(line.receiver) || !parseKey(key, line.key)) {
            error = "line " + std::to_string(number) + ": expected <delay> <receiver> <key> [text]";
            return std::nullopt;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool deliver(const TranscriptLine& line)
{
    if (line.receiver == "DataProcess") {
        host_entry::notifyTargetSocketResult(line.text.c_str());
    } else if (line.receiver == "GetHost") {
        host_entry::notifyTargetLoginResult(line.text.c_str());
    } else if (line.receiver == "Notification") {
        host_entry::postNotificationMessage(line.text.c_str());
    } else if (line.receiver == "Touch") {
        return deliverTouch(line.key, line.text);
    } else if (line.receiver == "Key") {
        app::keyPressed(line.key);
    } else if (auto receiver = host_entry::receiverNamed(line.receiver)) {
        host_entry::processKeyValue(*receiver, line.key, line.text.c_str());
    } else {
        return false;
    }
    return true;
}

} // namespace desktop
