// Server transcripts: recorded messages the desktop host plays into the library.
#pragma once

#include "core/SocketKey.h"
#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// One line of a transcript: "<delay> <receiver> <key> <text>", fields
/// separated by single blanks, the text being the rest of the line (absent
/// for an empty text). The delay counts seconds since the previous line. The
/// receiver is a data object's export name ("GameData"), or "DataProcess" for
/// a socket result and "GetHost" for a login result (key 0), "Notification"
/// for a notification the host posts, named by the text (key 0), "Touch" for
/// a touch phase (key = touch id, text "down|move|up|cancel X Y" in frame
/// pixels), "Tap" for a whole tap (key = touch id, text "X Y" in design
/// points: the finger goes down and up there at once) or "Key" for a key
/// press (key = key code: 4 back, 82 menu).
///
/// A call of the host's game instance reads "<delay> GameInstance <entry>
/// [argument]": the entry by its export name ("nativeSwitchToLobbyScene",
/// "setIsEnableAutoLogin 0"); such a line has key 0 and the text
/// "<entry> [argument]".
struct TranscriptLine {
    double delay = 0;
    std::string receiver;
    SocketKey key = 0;
    std::string text;
};

/// Parses a transcript; empty lines and lines starting with "#" are skipped.
/// On a malformed line returns nothing and sets `error` ("line N: " and what
/// is wrong with it: the delay, an unknown receiver or entry, the key, an
/// entry's argument, a touch's phase or point).
std::optional<std::vector<TranscriptLine>> parseTranscript(const std::string& contents, std::string& error);

/// The design point of a "Tap" line, or nothing for another line or a text
/// that is not "X Y".
std::optional<engine::Point> tapPoint(const TranscriptLine& line);

enum class TouchPhase {
    Down,
    Move,
    Up,
    Cancel,
    /// Down and up at once at one place.
    Tap,
};

/// A touch phase at a point in frame pixels from the top-left corner.
struct TouchText {
    TouchPhase phase = TouchPhase::Down;
    float x = 0;
    float y = 0;
};

/// What a "Touch" or "Tap" line does, in frame pixels (a tap's design point
/// mapped through the running view); nothing for another line, a malformed
/// one, or a tap before there is a view.
std::optional<TouchText> lineTouch(const TranscriptLine& line);

/// Delivers a Touch or Tap line's phases (by `lineTouch`) to the host's touch
/// entries, with the line's key as the touch id; false when it gives none.
bool deliverTouch(const TranscriptLine& line);

/// Delivers one line through the same entry functions the exports call.
/// False (and nothing delivered) when the receiver or entry is unknown or the
/// text does not suit it.
bool deliver(const TranscriptLine& line);

/// The line as written, without its delay: "GameData 84 [...]", "GameInstance nativeExitGame".
std::string describe(const TranscriptLine& line);

} // namespace desktop
