#include "host/desktop/Transcript.h"

#include "bridge/HostEntries.h"
#include "core/HostInput.h"
#include "host/desktop/GameInstanceEntries.h"

#include <algorithm>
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

constexpr const char* kGameInstance = "GameInstance";

bool knownReceiver(const std::string& name)
{
    return name == "DataProcess" || name == "GetHost" || name == "Notification" || name == "Touch" ||
           name == "Key" || name == kGameInstance || host_entry::receiverNamed(name).has_value();
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string playableEntryList()
{
    std::string list;
    for (const GameInstanceEntry& entry : playableGameInstanceEntries())
        list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

/// Why `name` with `argument` is not a call a transcript can make, or nothing when it is one.
std::optional<std::string> checkGameInstanceCall(std::string_view name, std::string_view argument)
{
    const auto transfers = transferGameInstanceEntries();
    if (std::find(transfers.begin(), transfers.end(), name) != transfers.end()) {
        return "GameInstance " + std::string(name) +
               " answers an HTTP transfer the library started, so a transcript cannot call it (the desktop "
               "host answers transfers from its --http folder)";
    }
    const GameInstanceEntry* entry = gameInstanceEntryNamed(name);
    if (!entry)
        return "unknown GameInstance entry " + inQuotes(name) + " (a transcript can call " +
               playableEntryList() + ")";
    if (auto wrong = checkEntryArgument(*entry, argument))
        return "GameInstance " + std::string(name) + " " + *wrong + ", not " + inQuotes(argument);
    return std::nullopt;
}

/// What is wrong with the fields of one line, or nothing when they make a line.
std::optional<std::string> readLine(std::string_view rest, TranscriptLine& line)
{
    const std::string_view delay = takeField(rest);
    if (!parseDelay(delay, line.delay)) return "bad delay " + inQuotes(delay) + ": seconds from 0 to 86400";
    line.receiver = std::string(takeField(rest));
    if (!knownReceiver(line.receiver)) return "unknown receiver " + inQuotes(line.receiver);
    if (line.receiver == kGameInstance) {
        line.text = std::string(rest);
        const std::string_view entry = takeField(rest);
        return checkGameInstanceCall(entry, rest);
    }
    const std::string_view key = takeField(rest);
    if (!parseKey(key, line.key)) return "bad key " + inQuotes(key) + ": a decimal integer";
    line.text = std::string(rest);
    return std::nullopt;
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
        TranscriptLine line;
        if (auto wrong = readLine(raw, line)) {
            error = "line " + std::to_string(number) + ": " + *wrong;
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
    } else if (line.receiver == kGameInstance) {
        std::string_view argument = line.text;
        const GameInstanceEntry* entry = gameInstanceEntryNamed(takeField(argument));
        return entry && callEntry(*entry, argument);
    } else if (auto receiver = host_entry::receiverNamed(line.receiver)) {
        host_entry::processKeyValue(*receiver, line.key, line.text.c_str());
    } else {
        return false;
    }
    return true;
}

std::string describe(const TranscriptLine& line)
{
    // A game instance call has no key: its entry opens the text.
    std::string text = line.receiver;
    if (line.receiver != kGameInstance) text += " " + std::to_string(line.key);
    if (!line.text.empty()) text += " " + line.text;
    return text;
}

} // namespace desktop
