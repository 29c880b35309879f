// Display texts looked up by key in the packaged string tables.
#pragma once

#include <string_view>

/// The table `LocalizedString` reads.
inline constexpr const char* kDefaultStringTable = "Localized_String";

/// The value of `key` in the string table `table`, or the key itself when the
/// table has no such entry or its file cannot be read. The comment is ignored.
///
/// A table is read from the file "LocalizedString/" + table name, found
/// through the resource search paths (so an "en/" copy wins), the first time a
/// key is looked up in it; it then stays in memory. A table whose file cannot
/// be read, or holds no entry, is read again at the next lookup.
///
/// The returned text stays valid for the rest of the process, also when it is
/// the key itself.
const char* LocalizedStringFromTable(std::string_view key, std::string_view table,
                                     const char* comment = nullptr);

/// `LocalizedStringFromTable(key, kDefaultStringTable, comment)`.
const char* LocalizedString(std::string_view key, const char* comment = nullptr);

/// Forgets every table read so far, so the next lookups read the files again
/// (tests). Texts returned earlier stay valid.
void resetLocalizedStringTables();
