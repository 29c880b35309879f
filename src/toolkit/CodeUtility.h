// Static helpers every screen and data object uses: text, money, JSON values, folders and the device.
#pragma once

#include "engine/base/Geometry.h"
#include "toolkit/LocalizedString.h"

#include <json/value.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

/// A class of static operations and the layout globals. No operation fails on
/// bad input: mistyped JSON values, odd text and impossible amounts all give a
/// defined result.
class CodeUtility {
public:
    // ---- Text -------------------------------------------------------------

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

    // ---- Numbers and money --------------------------------------------------

    /// Digits grouped by three with ",", "-" in front of a negative amount:
    /// 1234567 gives "1,234,567", -1234 gives "-1,234".
    static std::string getCurrencyString(std::int64_t n);
    /// How many times n can be divided by 10 while it stays above 9; 0 for
    /// every n below 10, negatives included.
    static int howManyZero(std::int64_t n);
    /// A short form for chips: "999", "1.5K", "12.5M", "3B", "12.5T", "123T";
    /// negative amounts and amounts below 1000 in the currency form.
    static std::string getSimpleMoneyString(std::int64_t n);
    /// The short form for table stakes; the same rules as for chips.
    static std::string getSimpleBlindString(std::int64_t n);
    /// a + r (b - a), r uniform in [0, 1) from one 31-bit draw of the
    /// process-wide 48-bit generator.
    static float randomFloat(float a, float b);

    // ---- JSON values --------------------------------------------------------
    // Any value type gives a result: null, arrays and objects give 0 or "".

    /// Integers and reals in the 32-bit range (reals truncated toward zero),
    /// false/true as 0/1, the leading decimal integer of a string; anything
    /// outside the 32-bit range gives 0.
    static int getIntValueByJsonValue(const Json::Value& value);
    /// As the 32-bit reader, with the whole 64-bit range; values beyond it are
    /// clamped to the nearest end, NaN gives 0.
    static std::int64_t getLongIntValueByJsonValue(const Json::Value& value);
    /// Numbers as they are (beyond the float range: the largest float of that
    /// sign), false/true as 0/1, the leading decimal number of a string.
    static float getFloatValueByJsonValue(const Json::Value& value);
    static double getDoubleValueByJsonValue(const Json::Value& value);
    /// A string as it is; an integer, or a whole real, in the 32-bit range as
    /// its decimal digits; everything else "".
    static std::string getStringValueByJsonValue(const Json::Value& value);

    // ---- Files and device ---------------------------------------------------

    /// Creates one folder level with permissions 0777 whatever the umask.
    /// True when it was created or is already a folder.
    static bool createDirectory(const std::string& path);
    /// Asks the host to vibrate for `duration` ms, unless sound is muted for
    /// the background replay or the user switched vibration off.
    static void vibration(int duration);
    /// True when the host reports a tablet.
    static bool deviceIsApplePad();

    // ---- Screen layout, the web-view pause and the way back to login -----

    /// Extra visible design width and height beyond the 432 x 288 layout.
    static float nScreen_Bonus_Width;
    static float nScreen_Bonus_Height;
    /// Tablet offsets (0 on phones).
    static float nScreen_X_Offset;
    static float nScreen_Y_Offset;
    /// The asset profile folder chosen at start-up: "HD" or "SD".
    static std::string s_szResourceFolder;
    /// The director was paused because a native web view covers the game.
    static bool bHavePauseByWebView;

    /// Sets the two bonus globals from the visible size minus `size`.
    static void setScreenBonus(engine::Size size);
    static void setApplePadOffset(float x, float y);
    /// Pauses the director 0.2 s from now (the web view needs a drawn frame
    /// under it first), through an action on `node` tagged kPauseActionTag.
    static void addPauseActionByNode(engine::Node* node);
    /// Ends the web-view pause: stops the pending pause action of `node`, if
    /// any, and resumes the director.
    static void removePauseActionByNode(engine::Node* node);
    static bool havePauseByWebView() { return bHavePauseByWebView; }
    /// Leaves for the login screen after a fatal error: drops the socket,
    /// brings the login panel back (or replaces the scene with a new login
    /// scene) and shows `message`, when given, in the platform message box.
    static void backToLoginError(const char* message);

    static constexpr int kPauseActionTag = 55612;

    // ---- The loading overlay ----------------------------------------------
    // At most one overlay (MvAdLoadingLayer) covers the running scene; every
    // request first reuses the one that is up, whatever its look.

    /// `addLoadingViewByString` with the localised "讀取中..." ("gameString").
    static void addLoadingView(bool needTimeOut);
    /// Puts up the plain overlay unless an overlay is up, then shows `text`
    /// (null: the empty text) on the overlay and sets its time-out flag.
    static void addLoadingViewByString(const char* text, bool needTimeOut);
    /// Puts up the big start-up screen unless an overlay is up, then sets the
    /// overlay's time-out flag.
    static void addBigLoadingView(bool needTimeOut, bool fadeIn);
    /// Puts up the invisible time-out guard unless an overlay is up, then
    /// sets the overlay's time-out flag.
    static void addEmptyLoadingView(bool needTimeOut);
    /// Dismisses the overlay that is up; nothing when there is none.
    static void removeLoadingView();

private:
    static void formatInto(char* buffer, std::size_t capacity, const char* format, va_list args);
};
