// Real UTF-8 to UTF-16 and back, for texts that cross into the JVM.
//
// The JVM's own byte interface speaks "modified" UTF-8, which mangles every
// character outside the Basic Multilingual Plane (an emoji) and embedded NULs,
// so the library hands the JVM UTF-16 code units instead. Invalid input never
// passes on raw: it becomes U+FFFD.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

/// UTF-8 to UTF-16. Every well-formed sequence (Unicode's table of
/// well-formed byte sequences) becomes its code point, a character above
/// U+FFFF a surrogate pair. Every byte that does not start a well-formed
/// sequence becomes one U+FFFD: a stray continuation byte, C0, C1 and F5..FF,
/// each byte of an overlong form, of an encoded surrogate, of a value above
/// U+10FFFF and of a truncated sequence. NUL is a character like any other.
std::u16string utf8ToUtf16(std::string_view utf8);
/// The same, as the JVM's 16-bit code units.
std::vector<std::uint16_t> utf8ToUtf16Units(std::string_view utf8);

/// UTF-16 to UTF-8. A surrogate pair becomes its 4-byte character; a
/// surrogate without its partner becomes U+FFFD (EF BF BD).
std::string utf16ToUtf8(std::u16string_view utf16);
/// The same, from the JVM's 16-bit code units.
std::string utf16ToUtf8(std::span<const std::uint16_t> utf16);

} // namespace host
