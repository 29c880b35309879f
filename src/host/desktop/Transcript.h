// Server transcripts: recorded messages the desktop host plays into the library.
#pragma once

#include "core/SocketKey.h"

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
/// pixels) or "Key" for a key press (key = key code: 4 back, 82 menu).
struct TranscriptLine {
    double delay = 0;
    std::string receiver;
    SocketKey key = 0;
    std::string text;
};

/// Parses a transcript; empty lines and lines starting with "#" are skipped.
/// On a malformed line returns nothing and sets `error` ("line N: ...").
std::optional<std::vector<TranscriptLine>> parseTranscript(const std::string& contents, std::string& error);

/// Delivers one line through the same entry functions the exports call.
/// False when the receiver is unknown.
bool deliver(const TranscriptLine& line);

} // namespace desktop
