// Laying out a table's labels with the packed font: measuring, and glyph quads with a cold and a warm atlas.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/font/FreeTypeFonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

/// What a table shows at once: limits, seat names and money, the decision
/// bar, a dealer line and a chat line, in Latin and CJK.
const char* const kTableTexts[] = {
    "Min bet : ", "100",      "Max bet : ", "5,000", "Bob",       "馬娘娘",       "Carol",
    "$80,000",    "$250,000", "$30,000",    "Stand", "Hit",       "Double",       "Split",
    "Surrender",  "訊號不穩", "Insurance?", "21",    "BLACKJACK", "你好，加油！", "Dealer stands on soft 17",
};

std::shared_ptr<const engine::FontFace> packedFace()
{
    std::vector<std::uint8_t> bytes;
    const std::string path = std::string(BLACKJACK_ASSET_DIR) + engine::kLabelFontFile;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        std::uint8_t chunk[1 << 16];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(in);
    }
    std::string error;
    return engine::FontFace::fromBytes(std::move(bytes), error);
}

struct TableLabels {
    std::shared_ptr<const engine::FontFace> face = packedFace();
    std::vector<engine::RefPtr<engine::Label>> labels;
    std::unique_ptr<engine::FontMetrics> previous;
    TableLabels()
    {
        // The labels measure with the face, as when the backend is installed.
        if (face) previous = engine::setFontMetrics(std::make_unique<engine::FreeTypeFontMetrics>(face));
        for (const char* text : kTableTexts)
            labels.emplace_back(engine::Label::create(text, labels.size() % 2 ? "Sans:Bold" : "Sans", 14));
        engine::AutoreleasePool::current().drain();
    }
    ~TableLabels() { engine::setFontMetrics(std::move(previous)); }
    TableLabels(const TableLabels&) = delete;
    TableLabels& operator=(const TableLabels&) = delete;
};

void BM_MeasureTableTexts(benchmark::State& state)
{
    const TableLabels table;
    if (!table.face) return state.SkipWithError("no packed font");
    const engine::FreeTypeFontMetrics metrics(table.face);
    for (auto _ : state) {
        for (const char* text : kTableTexts)
            benchmark::DoNotOptimize(metrics.measure(text, "Sans", 14, 120));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kTableTexts)));
}
BENCHMARK(BM_MeasureTableTexts);

/// range(0): 1 for a fresh atlas every time (every glyph rasterised), 0 for one kept warm.
void BM_TableGlyphQuads(benchmark::State& state)
{
    const TableLabels table;
    if (!table.face) return state.SkipWithError("no packed font");
    const engine::FreeTypeFontMetrics metrics(table.face);
    const bool cold = state.range(0) != 0;
    auto atlas = std::make_unique<engine::GlyphAtlas>();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            atlas = std::make_unique<engine::GlyphAtlas>();
            state.ResumeTiming();
        }
        for (const auto& label : table.labels)
            benchmark::DoNotOptimize(engine::layoutLabelGlyphs(*label, metrics, *atlas, 2));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.labels.size()));
    state.SetLabel(cold ? "cold atlas" : "warm atlas");
}
BENCHMARK(BM_TableGlyphQuads)->Arg(1)->Arg(0);

} // namespace
