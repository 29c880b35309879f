// Drawing the table mid-round on the software rasterizer: draw calls, vertices and CPU time per frame, with
// batching on and off.
//
// The table comes from examples/table-mid-round.txt played through the
// desktop session with the labels measured and drawn by the pack's font, stopped with the cards of the round
// on the table; then each iteration draws one frame of the running scene into a 1280 x 720 offscreen
// framebuffer and waits for it (glFinish), so the time is the renderer's work plus the rasterizer's. The
// goal: a full table in under 40 draw calls a frame ("draw_calls" below).
#include "core/HostStart.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/font/FreeTypeFonts.h"
#include "engine/render/gl/Renderer.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"
#include "host/offscreen/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
/// Into the round of the example: the seats, the stakes and the dealt cards are on the table.
constexpr double kMidRoundSeconds = 12.0;

/// The table mid-round, running, with a context current to draw it in; null
/// (with the reason) where no offscreen context can be had.
offscreen::OffscreenContext* tableMidRound(std::string& why)
{
    static std::unique_ptr<offscreen::OffscreenContext> context;
    static std::string failure;
    static bool prepared = false;
    if (prepared) {
        why = failure;
        return context.get();
    }
    prepared = true;

    std::ifstream file(std::string(BLACKJACK_EXAMPLES_DIR) + "table-mid-round.txt");
    std::stringstream contents;
    contents << file.rdbuf();
    std::string error;
    const auto transcript = desktop::parseTranscript(contents.str(), error);
    if (!transcript) {
        failure = why = "examples/table-mid-round.txt: " + error;
        return nullptr;
    }
    desktop::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.seconds = kMidRoundSeconds;
    options.secondsGiven = true;
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.writableFolder =
        (std::filesystem::temp_directory_path() / "blackjack-render-bench").string() + "/";
    options.httpFolder = std::string(BLACKJACK_EXAMPLES_DIR) + "../tests/fixtures/http/";
    std::filesystem::create_directories(options.writableFolder);
    // Labels draw with the pack's face, as on a device (a drawing surface
    // installs it); installed here, it stays after the headless session.
    engine::FileUtils::getInstance()->setResourceRoot(options.assetFolder);
    if (!engine::installFreeTypeFonts()) {
        failure = why = "the pack's font cannot be loaded";
        return nullptr;
    }
    std::FILE* quiet = std::fopen("/dev/null", "w");
    desktop::runSession(options, *transcript, quiet);
    std::fclose(quiet);

    // The session ran headless (quick); the renderer draws the scene it left
    // running into a context of its own, uploading on the first frame.
    context = offscreen::OffscreenContext::create(kWidth, kHeight, failure);
    why = failure;
    return context.get();
}

void drawTable(benchmark::State& state)
{
    std::string why;
    if (!tableMidRound(why)) {
        state.SkipWithError(("no offscreen context: " + why).c_str());
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const engine::Scene* scene = director->getRunningScene();
    const engine::View* view = director->getOpenGLView();
    if (!scene) {
        state.SkipWithError("no running scene");
        return;
    }
    renderer->setBatching(state.range(0) != 0);
    for (auto _ : state) {
        renderer->drawFrame(*scene, *view);
        glFinish();
    }
    const engine::FrameStats stats = renderer->getLastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    state.SetLabel(state.range(0) ? "batching on" : "batching off");
    renderer->setBatching(true);
}

BENCHMARK(drawTable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
