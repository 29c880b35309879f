#include "toolkit/LocalizedString.h"

#include "engine/platform/FileUtils.h"
#include "toolkit/TextUtility.h"

#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace {

using Dictionary = std::map<std::string, std::string, std::less<>>;
using TableMap = std::map<std::string, Dictionary, std::less<>>;

/// Every table read so far. Returned texts point into these maps' nodes, which
/// never move; a reset retires the maps instead of freeing them, and the store
/// itself is never destroyed, so a returned text outlives everything.
struct StringTables {
    std::mutex mutex;
    TableMap tables;
    std::list<TableMap> retired;
    /// Keys handed back as their own text.
    std::set<std::string, std::less<>> keys;
};

StringTables& store()
{
    static StringTables* const tables = new StringTables;
    return *tables;
}

const char* internedKey(StringTables& tables, std::string_view key)
{
    auto found = tables.keys.find(key);
    if (found == tables.keys.end()) found = tables.keys.emplace(key).first;
    return found->c_str();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

void trimBlanks(std::string_view& text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
}

void trimLeading(std::string_view& text, char c)
{
    while (!text.empty() && text.front() == c)
        text.remove_prefix(1);
}

void trimTrailing(std::string_view& text, char c)
{
    while (!text.empty() && text.back() == c)
        text.remove_suffix(1);
}

std::string withLineBreaks(std::string_view text)
{
    std::string result(text);
    TextUtility::replaceString(result, "\\n", "\n");
    return result;
}

/// One line of a table file: `"key" = "value";`. Comment lines (anything
/// holding "/*", "//" or "*/"), lines without "=" and lines that start with
/// "=" add nothing; the first entry of a key wins.
void addEntry(Dictionary& dictionary, std::string_view line)
{
    for (std::string_view comment : {"/*", "//", "*/"}) {
        if (line.find(comment) != std::string_view::npos) return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return;

    // The key ends one character before the "=" (normally the blank there).
    std::string_view key = line.substr(0, equals - 1);
    trimBlanks(key);
    trimLeading(key, '"');
    trimTrailing(key, '"');

    std::string_view value = line.substr(equals + 1);
    trimBlanks(value);
    trimLeading(value, '"');
    trimTrailing(value, ';');
    trimTrailing(value, '"');

    dictionary.emplace(withLineBreaks(key), withLineBreaks(value));
}

Dictionary parseTable(std::string_view content)
{
    Dictionary dictionary;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A file saved with CRLF line ends reads like one with LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        addEntry(dictionary, line);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return dictionary;
}

} // namespace

const char* LocalizedStringFromTable(std::string_view key, std::string_view table, const char* /*comment*/)
{
    StringTables& tables = store();
    std::lock_guard lock(tables.mutex);

    auto named = tables.tables.find(table);
    if (named == tables.tables.end()) named = tables.tables.emplace(std::string(table), Dictionary{}).first;
    Dictionary& dictionary = named->second;

    if (dictionary.empty()) {
        const std::string file = "LocalizedString/" + std::string(table);
        const engine::FileUtils* files = engine::FileUtils::getInstance();
        // A table that is not packaged is normal (every text shows its key); only
        // a file that exists but cannot be read is worth a diagnostic line.
        const auto bytes = files->isFileExist(file) ? files->getFileData(file) : std::nullopt;
        if (!bytes) return internedKey(tables, key);
        dictionary =
            parseTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }

    const auto entry = dictionary.find(key);
    return entry != dictionary.end() ? entry->second.c_str() : internedKey(tables, key);
}

const char* LocalizedString(std::string_view key, const char* comment)
{
    return LocalizedStringFromTable(key, kDefaultStringTable, comment);
}

void resetLocalizedStringTables()
{
    StringTables& tables = store();
    std::lock_guard lock(tables.mutex);
    tables.retired.push_back(std::move(tables.tables));
    tables.tables.clear();
}
