/*
 * Compares text with a stored file byte for byte and, on a difference, reports the first differing
 * line with its surroundings from both sides. In update mode it writes the file and succeeds
 * without comparing.
 */
#include "support/TextSnapshot.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace testing_support {

namespace {

constexpr std::size_t kContextLines = 3;

// A final newline adds no line of its own: "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void appendExcerpt(std::ostringstream& out, std::string_view heading, const std::vector<std::string>& lines,
                   std::size_t first, std::size_t last)
{
    // The range is half-open and cut at the end of the text, so a side that is too short prints
    // fewer lines, or just its heading. Printed numbers start at 1.
    out << heading << ":\n";
    for (std::size_t i = first; i < std::min(last, lines.size()); ++i)
        out << "  " << (i + 1) << ": " << lines[i] << '\n';
}

bool updating()
{
    const char* flag = std::getenv("BLACKJACK_UPDATE_SNAPSHOTS");
    // The null test comes first because a string_view can't be built from a null pointer.
    return flag && std::string_view(flag) == "1";
}

} // namespace

testing::AssertionResult matchesSnapshot(const std::string& actual, const std::string& relativePath)
{
    const std::filesystem::path path = std::filesystem::path(BLACKJACK_TEST_FIXTURES) / relativePath;
    if (updating()) {
        // Lets a new snapshot be written into a folder that doesn't exist yet.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return testing::AssertionSuccess() << "rewrote " << path;
    }
    // Binary mode, here and when writing, keeps line endings untranslated, so the comparison sees
    // the exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return testing::AssertionFailure()
               << "no snapshot " << path << " (run with BLACKJACK_UPDATE_SNAPSHOTS=1 to write it)";
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (expected == actual) return testing::AssertionSuccess();

    const std::vector<std::string> want = linesOf(expected);
    const std::vector<std::string> got = linesOf(actual);
    std::size_t line = 0;
    // Stops at the shorter text's end when one is the beginning of the other; the reported line is
    // then one past that end.
    while (line < want.size() && line < got.size() && want[line] == got[line])
        ++line;
    const std::size_t first = line > kContextLines ? line - kContextLines : 0;
    const std::size_t last = line + kContextLines + 1;
    std::ostringstream out;
    out << "snapshot " << path << " differs from line " << (line + 1) << " (" << want.size()
        << " lines expected, " << got.size() << " built)\n";
    appendExcerpt(out, "expected", want, first, last);
    appendExcerpt(out, "built", got, first, last);
    out << "(run with BLACKJACK_UPDATE_SNAPSHOTS=1 to accept the change)";
    return testing::AssertionFailure() << out.str();
}

} // namespace testing_support
