#include "host/desktop/DesktopSession.h"

#include "core/HostStart.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/node/NodeTreeDump.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/font/FreeTypeFonts.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/sdl/SdlMixerSoundEngine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/DesktopWindow.h"
#include "host/desktop/FramePictures.h"
#include "host/desktop/HttpFolder.h"
#include "host/desktop/HttpFolderClient.h"
#include "host/desktop/PrintedMessageBox.h"
#include "host/desktop/StartupReport.h"
#include "host/desktop/WindowMessageBox.h"
#include "table/UILayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace desktop {
namespace {

constexpr double kFrame = 1.0 / 60;
/// A moment counts as reached on the clock as the engine's thresholds do.
constexpr double kReachedTolerance = 1e-6;
/// How long a transcript session runs on after its last line.
constexpr double kTranscriptTail = 2.0;

bool reached(double moment, double now)
{
    return moment <= now + kReachedTolerance;
}

void dumpRunningScene(std::FILE* out, int frame, double now)
{
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    std::fprintf(out, "-- node tree at %.2f s (frame %d)\n%s", now, frame,
                 running ? engine::dumpNodeTree(running).c_str() : "(none)\n");
}

/// Installs a backend for the length of a session and puts the previous one back.
class SessionMessageBox {
public:
    explicit SessionMessageBox(std::unique_ptr<engine::MessageBoxBackend> backend)
        : previous_(engine::setMessageBoxBackend(std::move(backend)))
    {
    }
    // The session's backend prints to its output, which the caller may close.
    ~SessionMessageBox() { engine::setMessageBoxBackend(std::move(previous_)); }
    SessionMessageBox(const SessionMessageBox&) = delete;
    SessionMessageBox& operator=(const SessionMessageBox&) = delete;

private:
    std::unique_ptr<engine::MessageBoxBackend> previous_;
};

/// The library's own GETs answered from the session's HTTP folder, for the
/// length of the session; the previous client comes back after it.
class SessionHttpClient {
public:
    SessionHttpClient(std::shared_ptr<const HttpFolder> folder, std::FILE* trace)
    {
        auto client = std::make_unique<HttpFolderClient>(std::move(folder), trace);
        client_ = client.get();
        previous_ = engine::setHttpClient(std::move(client));
    }
    ~SessionHttpClient() { engine::setHttpClient(std::move(previous_)); }
    SessionHttpClient(const SessionHttpClient&) = delete;
    SessionHttpClient& operator=(const SessionHttpClient&) = delete;

    void frameEnded() const { client_->frameEnded(); }

private:
    HttpFolderClient* client_ = nullptr;
    std::unique_ptr<engine::HttpClientBackend> previous_;
};

/// The FreeType backend for one session: installed when asked, gone after it,
/// so sessions run one after another in one process start alike.
class RealFonts {
public:
    explicit RealFonts(bool wanted) : installed_(wanted && engine::installFreeTypeFonts()) {}
    ~RealFonts()
    {
        if (installed_) engine::uninstallFreeTypeFonts();
    }
    RealFonts(const RealFonts&) = delete;
    RealFonts& operator=(const RealFonts&) = delete;

private:
    bool installed_;
};

} // namespace

std::string offeredDecisions()
{
    const UILayer* bar = UILayer::uiLayer();
    if (!bar) return {};
    std::string names;
    for (const std::string& name : bar->getOfferedDecisions())
        names += (names.empty() ? "" : " ") + name;
    return names;
}

double sessionSeconds(const Options& options, const std::vector<TranscriptLine>& transcript)
{
    if (options.secondsGiven || transcript.empty()) return options.seconds;
    double end = 0;
    for (const TranscriptLine& line : transcript)
        end += line.delay;
    return end + kTranscriptTail;
}

std::optional<std::string> checkDumpTimes(const std::vector<double>& dumpAt, double seconds)
{
    for (double moment : dumpAt) {
        if (!reached(moment, seconds)) {
            char message[160];
            std::snprintf(message, sizeof message, "--dump-at %g s is after the end of the run (%.2f s)",
                          moment, seconds);
            return std::string(message);
        }
    }
    return std::nullopt;
}

bool runSession(const Options& options, const std::vector<TranscriptLine>& transcript, std::FILE* out,
                SessionDriver* driver)
{
    // The window comes first: its context is current before the library
    // starts, and its boxes outlive the backend that shows them.
    std::unique_ptr<DesktopWindow> window;
    if (options.window) {
        std::string why;
        const auto pacing =
            options.fixedStep > 0 ? DesktopWindow::Pacing::Unpaced : DesktopWindow::Pacing::Display;
        window = DesktopWindow::open(options.width, options.height, pacing, why);
        if (!window) {
            std::fprintf(stderr, "--window: %s\n", why.c_str());
            return false;
        }
    }
    const auto http = installDesktopHost(
        out, options.httpFolder, RememberedCredentials{options.rememberedAccount, options.rememberedPassword},
        [driver](host::InProcessHost& host) {
            if (driver) driver->registerHost(host);
        });
    const SessionHttpClient httpClient(http, out);
    // A box is asked for during a frame or a delivery: it is dated by the boundary that frame ends at.
    double now = 0;
    PrintedMessageBox printed(out, [&now] { return now; });
    const SessionMessageBox boxes(
        window ? std::unique_ptr<engine::MessageBoxBackend>(
                     std::make_unique<WindowMessageBox>(std::move(printed), window->messageBoxes()))
               : std::make_unique<PrintedMessageBox>(std::move(printed)));
    if (options.sound) engine::setSoundEngine(std::make_unique<engine::SdlMixerSoundEngine>());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(options.assetFolder);
    files->setWritablePath(options.writableFolder);
    // With pictures asked for, frames are drawn into an offscreen context
    // current on this thread, as a device's surface would be, or into the
    // window, whose back buffer the pictures are read from.
    std::unique_ptr<FramePictures> pictures;
    if (!options.pngFolder.empty()) {
        pictures = window ? FramePictures::ofCurrentContext(options.pngFolder, options.width, options.height)
                          : FramePictures::open(options.pngFolder, options.width, options.height, stderr);
    }
    // Before the first label is made, so every label measures with the face;
    // drawn glyphs need it (the surface would install it too, for good). A
    // missing font has said so and the fixed advances stay.
    const RealFonts realFonts(options.realFonts || pictures != nullptr || window != nullptr);
    app::surfaceReady(options.width, options.height,
                      pictures || window ? engine::ViewSurface::HostContext : engine::ViewSurface::Headless);
    std::fprintf(out, "%s", startupReport().c_str());

    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* shown = nullptr;
    // A driver ends its session itself, however long it plays (a soak's rounds
    // run for days of the game's time), unless a length was asked for.
    const bool untilDriverEnds = driver && !options.secondsGiven;
    const double seconds = untilDriverEnds ? kMaxSessionSeconds : sessionSeconds(options, transcript);
    // A window stays open until it is closed unless a length was asked for.
    const bool untilClosed = window && !options.secondsGiven;
    const bool realClock = window && options.fixedStep == 0;
    const double step =
        options.fixedStep > 0 ? options.fixedStep : kFrame * (driver ? options.timeScale : 1.0);
    const int frames = static_cast<int>(std::lround(seconds / step));
    std::size_t next = 0;
    double nextAt = transcript.empty() ? 0 : transcript.front().delay;
    std::size_t nextDump = 0;
    std::string offered;
    int frame = 0;
    // The start-up is no frame: the first one counts from here.
    if (realClock) window->measureFrameDelta();
    for (;; ++frame) {
        if (frame > 0) {
            if (window && !window->handleEvents()) {
                std::fprintf(out, "%6.2f s  the window was closed\n", now);
                break;
            }
            // The clock moves as the game does: a stall longer than the director's limit counts as the limit.
            const double delta =
                realClock ? std::min(window->measureFrameDelta(), engine::kMaxFrameDelta) : step;
            director->mainLoop(delta);
            now = realClock ? now + delta : frame * step;
            http->frameEnded();
            httpClient.frameEnded();
        }
        const engine::Scene* running = director->getRunningScene();
        if (running != shown) {
            shown = running;
            std::fprintf(out, "%s", sceneChangeLine(running, now).c_str());
            if (pictures && running) pictures->write(now, running, stderr);
        }
        if (director->hasEnded()) {
            std::fprintf(out, "%6.2f s  the library ended its main loop\n", now);
            break;
        }
        // Host calls arrive between frames, at the first boundary at or after their time.
        while (next < transcript.size() && reached(nextAt, now)) {
            const TranscriptLine& line = transcript[next];
            std::fprintf(out, "%6.2f s  <- %s\n", now, describe(line).c_str());
            if (window) {
                window->deliver(line);
            } else {
                deliver(line);
            }
            if (++next < transcript.size()) nextAt += transcript[next].delay;
        }
        // After the deliveries, so a tap that takes an offer away shows at once.
        if (std::string offeredNow = offeredDecisions(); offeredNow != offered) {
            offered = std::move(offeredNow);
            std::fprintf(out, "%6.2f s  offered: %s\n", now, offered.empty() ? "nothing" : offered.c_str());
        }
        if (driver && !driver->boundary(now)) break;
        while (nextDump < options.dumpAt.size() && reached(options.dumpAt[nextDump], now)) {
            dumpRunningScene(out, frame, now);
            if (pictures) pictures->write(now, director->getRunningScene(), stderr);
            ++nextDump;
        }
        if (window) window->present();
        if (!untilClosed && !untilDriverEnds && (realClock ? reached(seconds, now) : frame >= frames)) break;
    }
    dumpRunningScene(out, frame, now);
    return true;
}

} // namespace desktop
