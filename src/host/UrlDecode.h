// URL form decoding with the platform decoder's rules, for hosts played in-process.
#pragma once

#include "host/HostMethods.h"

#include <string>

namespace host {

/// Decodes URL form encoding as the platform's decoder does: "+" is a blank,
/// "%xy" a byte; a malformed escape fails (null: the call throws on a real
/// host); bytes that are not UTF-8 become U+FFFD.
HostText platformUrlDecode(const std::string& text);

/// Registers that decoder as "java/net/URLDecoder" "decode" on `host`.
class InProcessHost;
void registerUrlDecoder(InProcessHost& host);

} // namespace host
