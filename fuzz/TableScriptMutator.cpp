#include "TableScriptMutator.h"

#include "TableMessageShapes.h"
#include "TableScript.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {
namespace {

using Random = std::minstd_rand;

/// The delays between messages worth trying: a burst, one frame, the engine's
/// shorter holds, its longest hold (the shuffle's 6 s).
constexpr double kDelays[] = {0, 0, 0, 1.0 / 60, 0.2, 0.5, 1.0, 1.55, 2.0, 6.0};

std::size_t below(Random& random, std::size_t count)
{
    return count == 0 ? 0 : static_cast<std::size_t>(random() % count);
}

template <class Items> const auto& pick(Random& random, const Items& items)
{
    return items[below(random, std::size(items))];
}

ScriptLine shapeLine(Random& random)
{
    const TableMessageShape& shape = pick(random, tableMessageShapes());
    return {pick(random, kDelays), shape.key, std::string(shape.text)};
}

/// [begin, end) of every number in `text`, a leading minus included.
std::vector<std::pair<std::size_t, std::size_t>> numbersIn(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = 0; i < text.size();) {
        const bool minus =
            text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!minus && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i + (minus ? 1 : 0);
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        spans.emplace_back(i, end);
        i = end;
    }
    return spans;
}

/// [begin, end) of the inside of every quoted text in `text`.
std::vector<std::pair<std::size_t, std::size_t>> quotedIn(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t open = text.find('"');
    while (open != std::string::npos) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) break;
        spans.emplace_back(open + 1, close);
        open = text.find('"', close + 1);
    }
    return spans;
}

bool replaceOneOf(Random& random, std::string& text,
                  const std::vector<std::pair<std::size_t, std::size_t>>& spans,
                  std::span<const std::string_view> values)
{
    if (spans.empty()) return false;
    const auto [begin, end] = pick(random, spans);
    text.replace(begin, end - begin, pick(random, values));
    return true;
}

/// The text of one line through the byte mutator, with room to grow.
void mutateBytesOf(std::string& text, ByteMutator bytes)
{
    std::vector<std::uint8_t> buffer(text.begin(), text.end());
    const std::size_t size = buffer.size();
    buffer.resize(size * 2 + 16);
    const std::size_t newSize = bytes(buffer.data(), size, buffer.size());
    text.assign(buffer.begin(),
                buffer.begin() + static_cast<std::ptrdiff_t>(std::min(newSize, buffer.size())));
}

/// One structural mutation; false when it did not apply to this script.
bool mutateLines(std::vector<ScriptLine>& lines, Random& random, ByteMutator bytes)
{
    const std::size_t count = lines.size();
    switch (below(random, 9)) {
    case 0: // a real message somewhere
        if (count >= kMaxScriptLines) return false;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(below(random, count + 1)),
                     shapeLine(random));
        return true;
    case 1: { // another real text for a line's key
        if (count == 0) return false;
        ScriptLine& line = lines[below(random, count)];
        const auto shapes = tableMessageShapesOf(line.key);
        line.text =
            std::string(shapes.empty() ? pick(random, tableMessageShapes()).text : pick(random, shapes).text);
        return true;
    }
    case 2: { // an edge number in a field
        if (count == 0) return false;
        ScriptLine& line = lines[below(random, count)];
        return replaceOneOf(random, line.text, numbersIn(line.text), edgeNumbers());
    }
    case 3: { // an edge text in a quoted field
        if (count == 0) return false;
        ScriptLine& line = lines[below(random, count)];
        return replaceOneOf(random, line.text, quotedIn(line.text), edgeTexts());
    }
    case 4: // a line dropped
        if (count == 0) return false;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(below(random, count)));
        return true;
    case 5: { // a line repeated elsewhere
        if (count == 0 || count >= kMaxScriptLines) return false;
        const ScriptLine copy = lines[below(random, count)];
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(below(random, count + 1)), copy);
        return true;
    }
    case 6: // two lines swapped
        if (count < 2) return false;
        std::swap(lines[below(random, count)], lines[below(random, count)]);
        return true;
    case 7: // a line retimed
        if (count == 0) return false;
        lines[below(random, count)].delay = pick(random, kDelays);
        return true;
    default: // the bytes of one text
        if (count == 0) return false;
        mutateBytesOf(lines[below(random, count)].text, bytes);
        return true;
    }
}

} // namespace

std::size_t mutateTableScript(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                              ByteMutator bytes)
{
    Random random(seed);
    // A third of the time the whole script's bytes, so that the byte-level
    // mutations (and the fuzzer's comparison tracing) reach the delays and keys too.
    if (below(random, 3) == 0) return bytes(data, size, maxSize);

    std::vector<ScriptLine> lines = parseScript({reinterpret_cast<const char*>(data), size});
    if (!mutateLines(lines, random, bytes)) lines.insert(lines.begin(), shapeLine(random));
    if (lines.size() > kMaxScriptLines) lines.resize(kMaxScriptLines);
    const std::string script = formatScript(lines);
    if (script.empty() || script.size() > maxSize) return bytes(data, size, maxSize);
    std::memcpy(data, script.data(), script.size());
    return script.size();
}

} // namespace fuzz
