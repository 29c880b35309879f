// The one check for names from the server that become file names and URLs.
#pragma once

#include <string_view>

/// True when `name` may stand as one file name inside a download folder and
/// as the last part of a download URL. Icon ids, item ids, shop picture ids
/// and package file names come from the server; a name that is empty, holds a
/// path separator ("/" or "\"), "..", a NUL or a control character (below
/// 0x20, or 0x7F), or starts with a dot could reach outside its folder or
/// hide a file. Callers treat such a name as a picture that cannot be had: no
/// download and no file access, and the wait ends as a failed download ends.
bool isSafeFileName(std::string_view name);
/// The same for a C string; a null name is not safe.
bool isSafeFileName(const char* name);
