/*
 * Turns the text of a transcript into checked lines and plays each line into the library through
 * the host's entry functions. Parsing cuts fields off the front of each line and gives up the
 * whole transcript at the first bad one, so a returned line has passed the receiver, key and text
 * checks. Delivery picks the entry function by receiver name and parses touch, tap and game
 * instance texts a second time, because a line keeps its text only as a string. A tap also needs
 * the director's running view at that moment, to turn design points into frame pixels.
 */
#include "host/desktop/Transcript.h"

#include "bridge/HostEntries.h"
#include "core/HostInput.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "host/desktop/GameInstanceEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

/// Farther than any screen reaches: a coordinate past it is a typing error.
constexpr double kTranscriptCoordinateLimit = 100000;

/// The next field up to a single blank; the rest of the line stays in `line`.
std::string_view takeField(std::string_view& line)
{
    // Without a blank, the whole line is the field and `line` becomes empty. Two blanks in a row
    // give an empty field between them: "1  Key" yields "1", then "", then "Key".
    const auto blank = line.find(' ');
    const std::string_view field = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    return field;
}

// Copies the field because strtod needs a terminated string. strtod stops at the first character
// it cannot use, so the end check refuses "5s"; an empty field would read as 0 and is refused by
// itself. `delay` is written even when the result is false.
bool parseDelay(std::string_view field, double& delay)
{
    const std::string text(field);
    char* end = nullptr;
    delay = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(delay) && delay >= 0 && delay <= 86400;
}

// from_chars takes no leading plus or blank and reports a number too large for SocketKey as an
// error. It also stops quietly at "12x", which the comparison of `end` with the field's end
// refuses.
bool parseKey(std::string_view field, SocketKey& key)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), key);
    return error == std::errc{} && end == field.data() + field.size() && !field.empty();
}

/// One coordinate: a finite decimal number, nothing around it.
bool parseCoordinate(std::string_view field, float& value)
{
    const std::string text(field);
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // strtod accepts "nan" and "inf", hence the finite check. The limit itself still passes, and
    // `value` stays untouched on failure.
    if (text.empty() || *end != '\0' || !std::isfinite(read) || std::fabs(read) > kTranscriptCoordinateLimit)
        return false;
    value = static_cast<float>(read);
    return true;
}

/// "X Y" with nothing after them.
bool parsePoint(std::string_view text, float& x, float& y)
{
    // Anything left after two fields refuses the text: "10 20 30" leaves "30". When only the
    // second number is bad, `x` has already been written.
    const std::string_view first = takeField(text);
    const std::string_view second = takeField(text);
    return text.empty() && parseCoordinate(first, x) && parseCoordinate(second, y);
}

/// "down|move|up|cancel X Y" of a Touch line.
std::optional<TouchText> parseTouchText(std::string_view text)
{
    // The words are matched exactly, case included. "tap" is no phase here: TouchPhase::Tap is
    // given by lineTouch, for a Tap line.
    const std::string_view phase = takeField(text);
    TouchText touch;
    if (phase == "down") {
        touch.phase = TouchPhase::Down;
    } else if (phase == "move") {
        touch.phase = TouchPhase::Move;
    } else if (phase == "up") {
        touch.phase = TouchPhase::Up;
    } else if (phase == "cancel") {
        touch.phase = TouchPhase::Cancel;
    } else {
        return std::nullopt;
    }
    if (!parsePoint(text, touch.x, touch.y)) return std::nullopt;
    return touch;
}

constexpr const char* kGameInstance = "GameInstance";
constexpr const char* kTouch = "Touch";
constexpr const char* kTap = "Tap";

// Each name accepted here needs a branch in deliver, or a transcript would parse and then fail
// while playing. For the data objects both ask receiverNamed, so they agree without a second list.
bool knownReceiver(const std::string& name)
{
    return name == "DataProcess" || name == "GetHost" || name == "Notification" || name == kTouch ||
           name == kTap || name == "Key" || name == kGameInstance ||
           host_entry::receiverNamed(name).has_value();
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
    // Asked before the lookup, so a transfer entry gets this reason whatever the lookup would say
    // of it.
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
    // `wrong` is the middle of a sentence: the entry's name goes before it and the refused
    // argument after it.
    if (auto wrong = checkEntryArgument(*entry, argument))
        return "GameInstance " + std::string(name) + " " + *wrong + ", not " + inQuotes(argument);
    return std::nullopt;
}

/// What is wrong with the fields of one line, or nothing when they make a line.
std::optional<std::string> readLine(std::string_view rest, TranscriptLine& line)
{
    // Each takeField moves `rest` forward, so the order of these calls is the order of the fields.
    // "0.5 GameData 84 [1]" gives delay 0.5, receiver "GameData", key 84 and text "[1]".
    const std::string_view delay = takeField(rest);
    if (!parseDelay(delay, line.delay)) return "bad delay " + inQuotes(delay) + ": seconds from 0 to 86400";
    line.receiver = std::string(takeField(rest));
    if (!knownReceiver(line.receiver)) return "unknown receiver " + inQuotes(line.receiver);
    if (line.receiver == kGameInstance) {
        // Kept before the entry is cut off, since deliver splits the same text again. The key is
        // not read and stays 0.
        line.text = std::string(rest);
        const std::string_view entry = takeField(rest);
        return checkGameInstanceCall(entry, rest);
    }
    const std::string_view key = takeField(rest);
    if (!parseKey(key, line.key)) return "bad key " + inQuotes(key) + ": a decimal integer";
    // The remainder is not split, so a text may hold blanks of its own.
    line.text = std::string(rest);
    if (line.receiver == kTouch && !parseTouchText(line.text))
        return "bad touch " + inQuotes(line.text) + ": down, move, up or cancel, then X Y in frame pixels";
    // The numbers are dropped; only whether they parse matters here. Mapping them to pixels waits
    // for delivery, when a view can be running.
    float x = 0, y = 0;
    if (line.receiver == kTap && !parsePoint(line.text, x, y))
        return "bad tap " + inQuotes(line.text) + ": X Y in design points";
    return std::nullopt;
}

} // namespace

std::optional<std::vector<TranscriptLine>> parseTranscript(const std::string& contents, std::string& error)
{
    std::vector<TranscriptLine> lines;
    std::istringstream in(contents);
    std::string raw;
    // Skipped lines are counted too, so the number in an error is the one an editor shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        // Removed before the empty check, so that a blank line with a Windows ending is skipped
        // and no last field ends in a carriage return.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw.front() == '#') continue;
        TranscriptLine line;
        // The lines read before a bad one are dropped with it: the caller gets all of them or
        // none.
        if (auto wrong = readLine(raw, line)) {
            error = "line " + std::to_string(number) + ": " + *wrong;
            return std::nullopt;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<engine::Point> tapPoint(const TranscriptLine& line)
{
    float x = 0, y = 0;
    if (line.receiver != kTap || !parsePoint(line.text, x, y)) return std::nullopt;
    return engine::Point{x, y};
}

std::optional<TouchText> lineTouch(const TranscriptLine& line)
{
    // A Touch text is already in frame pixels, so it returns before the view is asked for.
    if (line.receiver == kTouch) return parseTouchText(line.text);
    const auto point = tapPoint(line);
    const engine::View* view = engine::Director::getInstance()->getOpenGLView();
    if (!point || !view) return std::nullopt;
    // Reported in the frame pixels the running view maps the point to, as a host would see the tap.
    const engine::Point pixel = view->designToFrame(*point);
    return TouchText{TouchPhase::Tap, static_cast<float>(pixel.x), static_cast<float>(pixel.y)};
}

bool deliverTouch(const TranscriptLine& line)
{
    const auto touch = lineTouch(line);
    if (!touch) return false;
    const int id = line.key;
    switch (touch->phase) {
    case TouchPhase::Down:
        app::touchDown(id, touch->x, touch->y);
        break;
    case TouchPhase::Move:
        app::touchMove(id, touch->x, touch->y);
        break;
    case TouchPhase::Up:
        app::touchUp(id, touch->x, touch->y);
        break;
    case TouchPhase::Cancel:
        app::touchCancel(id, touch->x, touch->y);
        break;
    // Both phases carry the same id and point, the down first, with nothing delivered between
    // them.
    case TouchPhase::Tap:
        app::touchDown(id, touch->x, touch->y);
        app::touchUp(id, touch->x, touch->y);
        break;
    }
    return true;
}

// Most branches call an entry that reports nothing back, so true means the call was made, not that
// it had an effect. The touch and game instance branches pass on a result of their own.
bool deliver(const TranscriptLine& line)
{
    if (line.receiver == "DataProcess") {
        host_entry::notifyTargetSocketResult(line.text.c_str());
    } else if (line.receiver == "GetHost") {
        host_entry::notifyTargetLoginResult(line.text.c_str());
    } else if (line.receiver == "Notification") {
        host_entry::postNotificationMessage(line.text.c_str());
    } else if (line.receiver == kTouch || line.receiver == kTap) {
        return deliverTouch(line);
    } else if (line.receiver == "Key") {
        app::keyPressed(line.key);
    } else if (line.receiver == kGameInstance) {
        std::string_view argument = line.text;
        // takeField also moves `argument` past the entry's name, which leaves just the argument
        // for callEntry below.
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
    // Key 84 with text "[1]" reads "GameData 84 [1]"; an empty text adds no trailing blank.
    if (line.receiver != kGameInstance) text += " " + std::to_string(line.key);
    if (!line.text.empty()) text += " " + line.text;
    return text;
}

} // namespace desktop
