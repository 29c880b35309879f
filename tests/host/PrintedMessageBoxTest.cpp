// The desktop host's message box line: every box one line, whatever its texts hold.
#include "host/desktop/PrintedMessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Checks the text of a message box line on its own, then the dated lines a PrintedMessageBox
// writes to a stream. Empty parts keep their separators, and line breaks inside a part are written
// as a backslash and an n, so "a\r\nb" also takes a single mark.
TEST(PrintedMessageBox, IsOneLineWithTitleTextAndButton)
{
    struct Case {
        const char* text;
        const char* title;
        const char* button;
        const char* line;
    };
    for (const Case& c : {
             Case{"Not enough money", "Bet", "OK", "message box: Bet | Not enough money [OK]"},
             Case{"no title", "", "OK", "message box:  | no title [OK]"},
             Case{"", "", "", "message box:  |  []"},
             Case{"two\nlines", "a\r\nb", "O\nK", "message box: a\\nb | two\\nlines [O\\nK]"},
         }) {
        EXPECT_EQ(desktop::messageBoxLine(c.text, c.title, c.button), c.line);
    }
}

TEST(PrintedMessageBox, IsDatedByTheSessionClock)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    double now = 4.5;
    // The clock is captured by reference and read at each box, so moving `now` dates the next
    // line.
    desktop::PrintedMessageBox box(out, [&now] { return now; });
    box.showMessageBox("first", "", "OK");
    now = 12.25;
    box.showMessageBox("second", "T", "OK");
    std::fclose(out);
    const std::string printed(buffer, size);
    std::free(buffer);
    // Times are padded to six characters with two decimals: 4.5 gets two leading spaces, 12.25
    // one.
    EXPECT_EQ(printed, "  4.50 s  message box:  | first [OK]\n 12.25 s  message box: T | second [OK]\n");
}

} // namespace
