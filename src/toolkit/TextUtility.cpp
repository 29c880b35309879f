// Text helpers: splitting, replacing, formatting, UTF-8 counting, URL decoding and the e-mail check.
#include "toolkit/TextUtility.h"

#include "bridge/NativeInterface.h"
#include "engine/services/Regex.h"

#include <cstdio>

namespace {

/// Room for the 1023 bytes of `stringWithFormat` and the terminator.
constexpr std::size_t kFormatBufferSize = 1024;

/// An address somewhere in the text: name, "@", domain, "." and two to six letters.
constexpr const char* kEMailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,6}";

} // namespace

std::vector<std::string> TextUtility::splitString(const std::string& text, char separator)
{
    return splitStringByString(text, std::string(1, separator));
}

std::vector<std::string> TextUtility::splitStringByString(const std::string& text,
                                                          const std::string& separator)
{
    // find matches an empty separator at start without moving on, so the loop below would never
    // end.
    if (separator.empty()) return {text};
    std::vector<std::string> fields;
    std::size_t start = 0;
    // For "a  b" split at a blank, found is 1 and then 2, which adds "a" and "", and start ends at
    // 3.
    for (std::size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        fields.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest is added even when empty: for "a " start is 2, the text's size, where substr still
    // gives "".
    fields.push_back(text.substr(start));
    return fields;
}

void TextUtility::replaceString(std::string& text, const std::string& from, const std::string& to)
{
    // An empty text is found at every position, so the loop would insert without end.
    if (from.empty()) return;
    // Replacing "a" by "aa" in "ab" gives "aab"; the search resumes at 2 and finds no more.
    for (std::size_t found = text.find(from); found != std::string::npos;
         found = text.find(from, found + to.size())) {
        text.replace(found, from.size(), to);
    }
}

void TextUtility::formatInto(char* buffer, std::size_t capacity, const char* format, va_list args)
{
    if (buffer == nullptr || capacity == 0) return;
    // Terminated before the format is looked at, so a null format leaves an empty text, not old
    // bytes.
    buffer[0] = '\0';
    if (format == nullptr) return;
    std::vsnprintf(buffer, capacity, format, args);
}

std::string TextUtility::stringWithFormat(const char* format, ...)
{
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    formatInto(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void TextUtility::setStringWithFormat(char* buffer, std::size_t capacity, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    formatInto(buffer, capacity, format, args);
    va_end(args);
}

int TextUtility::getUTF8StringLength(const std::string& text)
{
    if (text.empty()) return 0;
    // The first byte is counted here and the loop starts at the second. The bytes C3 A9 give 1,
    // since A9 & C0 is 80.
    int count = 1;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string TextUtility::getURLDecodedString(const std::string& text)
{
    return NativeInterface::urlDecode(text);
}

bool TextUtility::checkEMailIsVaild(const std::string& text)
{
    // This is a search, not a full match, so text around the address does not matter.
    return engine::regexSearch(kEMailPattern, text);
}

const char* TextUtility::getDefaultFontname(bool bold)
{
    return bold ? "Sans:Bold" : "Sans";
}
