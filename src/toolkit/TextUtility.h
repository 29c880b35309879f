// Text helpers: splitting, replacing, printf-style formatting, UTF-8 counting, URL decoding, e-mail checks.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

/// Static text operations. None fails on odd text: every input gives a
/// defined result.
class TextUtility {
public:
    /// Splits at every `separator`, keeping empty fields: "a  b" gives "a", ""
    /// and "b"; "a " gives "a" and ""; the empty text gives one empty field.
    static std::vector<std::string> splitString(const std::string& text, char separator);
    /// The same with a separator of several characters. An empty separator
    /// splits nothing: the whole text is the one field.
    static std::vector<std::string> splitStringByString(const std::string& text,
                                                        const std::string& separator);
    /// Replaces every `from` in `text`, left to right; the search resumes after
    /// the inserted text, so a replacement is never replaced again. An empty
    /// `from` leaves the text as it is.
    static void replaceString(std::string& text, const std::string& from, const std::string& to);

    /// printf-style formatting; the result is cut to at most 1023 bytes.
    [[gnu::format(printf, 1, 2)]] static std::string stringWithFormat(const char* format, ...);
    /// printf-style formatting into a caller's array, cut to fit (always
    /// terminated).
    template <std::size_t N>
    [[gnu::format(printf, 2, 3)]] static void setStringWithFormat(char (&buffer)[N], const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        formatInto(buffer, N, format, args);
        va_end(args);
    }
    /// printf-style formatting into `capacity` bytes at `buffer`, cut to fit
    /// (always terminated). A null buffer or a zero capacity does nothing.
    [[gnu::format(printf, 3, 4)]] static void setStringWithFormat(char* buffer, std::size_t capacity,
                                                                  const char* format, ...);

    /// The number of UTF-8 characters: every byte that is not a continuation
    /// byte (10xxxxxx) counts, and the first byte always counts.
    static int getUTF8StringLength(const std::string& text);
    /// URL form decoding ("+" is a blank, "%hh" a byte) by the host's decoder;
    /// the empty text when the host cannot decode.
    static std::string getURLDecodedString(const std::string& text);
    /// True when an e-mail address occurs anywhere in the text.
    static bool checkEMailIsVaild(const std::string& text);
    /// "Sans:Bold" or "Sans".
    static const char* getDefaultFontname(bool bold);

private:
    static void formatInto(char* buffer, std::size_t capacity, const char* format, va_list args);
};
