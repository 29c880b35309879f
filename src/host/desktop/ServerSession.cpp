#include "host/desktop/ServerSession.h"

#include "bridge/HostEntries.h"
#include "core/HostStart.h"
#include "core/NotificationNames.h"
#include "engine/services/Analytics.h"
#include "engine/sound/SilentSoundEngine.h"
#include "host/InProcessHost.h"
#include "host/desktop/AutoPlayer.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/ProcessMemory.h"
#include "host/desktop/SessionChaos.h"
#include "host/desktop/SocketHost.h"
#include "server/game/ServerConfig.h"
#include "server/net/ServerRunner.h"

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <optional>

namespace desktop {
namespace {

/// The real time each simulated frame gives the socket and the server.
constexpr std::chrono::microseconds kFrameNetworkTime{500};
/// The round after which a soak's client prints its memory the first time (then after its last).
constexpr int kFirstMemoryRound = 100;

class ServerDriver final : public SessionDriver {
public:
    ServerDriver(const Options& options, std::FILE* out)
        : options_(options), out_(out), realClock_(options.window || !options.connectHost.empty()),
          socket_(io_, options.connectHost, options.connectPort, out), pacing_(io_)
    {
        if (options.connectHost.empty()) {
            server::ServerConfig config;
            config.port = 0;
            config.seed = options.seed;
            config.timing.timeScale = options.timeScale;
            config.log = out;
            server_ = std::make_unique<server::net::ServerRunner>(io_, config);
            socket_.setServer("127.0.0.1", server_->port());
            std::fprintf(out, "embedded server on 127.0.0.1:%u, seed %llu\n",
                         static_cast<unsigned>(server_->port()),
                         static_cast<unsigned long long>(options.seed));
            if (realClock_) server_->runOnRealClock();
        } else {
            std::fprintf(out, "joining the server at %s:%u\n", options.connectHost.c_str(),
                         static_cast<unsigned>(options.connectPort));
        }
        if (!options.window) player_.emplace(options.rounds, out);
        if (options.chaosSeed && player_) {
            chaos_.emplace(*options.chaosSeed, options.chaosDisconnects);
            std::fprintf(out, "chaos seed %llu\n", static_cast<unsigned long long>(*options.chaosSeed));
        }
        socket_.setClock([this] { return now_; });
        socket_.setObserver([this](host_entry::MessageReceiver receiver, int key, const std::string& text) {
            if (receiver == host_entry::MessageReceiver::GameData && player_) player_->gameMessage(key, text);
        });
        wallStart_ = std::chrono::steady_clock::now();
    }

    ~ServerDriver() override
    {
        if (server_) server_->stop();
    }

    void registerHost(host::InProcessHost& host) override
    {
        socket_.registerOn(host);
        // The calls are printed; a record of them would grow with every round of a long session.
        host.setRecordsCalls(false);
    }

    bool boundary(double now) override
    {
        const double delta = now - now_;
        now_ = now;
        if (realClock_ && !options_.window) {
            waitForWallClock(now);
        } else {
            if (server_ && !realClock_ && delta > 0) server_->advance(delta);
            pollReady();
        }
        if (!player_) return true;
        if (chaos_) {
            carryOut(chaos_->step(now, player_->watcher().inRound()), now);
            // No taps reach a game in the background; its round clock goes on.
            if (chaos_->inBackground()) return true;
        }
        const AutoPlayer::Outcome outcome = player_->frame(now, socket_.loginCount());
        if (chaos_ && player_->watcher().roundsPlayed() == kFirstMemoryRound && !firstMemoryPrinted_) {
            firstMemoryPrinted_ = true;
            printMemory(now);
        }
        switch (outcome) {
        case AutoPlayer::Outcome::Playing:
            return true;
        case AutoPlayer::Outcome::Done:
            std::fprintf(out_, "%6.2f s  player: %d rounds played, money %lld\n", now, options_.rounds,
                         static_cast<long long>(player_->watcher().money()));
            if (chaos_) {
                printMemory(now);
                std::fprintf(out_, "%6.2f s  chaos: %d connections lost, %d trips to the background\n", now,
                             chaos_->disconnects(), chaos_->backgroundTrips());
            }
            exitCode_ = 0;
            return false;
        case AutoPlayer::Outcome::Failed:
            std::fprintf(out_, "%6.2f s  player: %s\n", now, player_->failure().c_str());
            std::fprintf(stderr, "automatic player: %s\n", player_->failure().c_str());
            exitCode_ = kExitPlayerFailed;
            return false;
        }
        return true;
    }

    /// The code of a session that ran out: fine in the window, a failure of a player that never finished.
    int exitCode() const
    {
        if (exitCode_) return *exitCode_;
        if (!player_) return 0;
        std::fprintf(stderr, "automatic player: the session ended before %d rounds were played\n",
                     options_.rounds);
        return kExitPlayerFailed;
    }

private:
    /// What the host application does when the network fails or the user switches apps.
    void carryOut(SessionChaos::Action action, double now)
    {
        switch (action) {
        case SessionChaos::Action::None:
            return;
        case SessionChaos::Action::DropConnection:
            std::fprintf(out_, "%6.2f s  chaos: the connection is lost\n", now);
            socket_.loseConnection("lost on purpose (chaos)");
            return;
        case SessionChaos::Action::EnterBackground:
            std::fprintf(out_, "%6.2f s  chaos: to the background\n", now);
            app::appBackground();
            host_entry::postNotificationMessage(notification_names::NotifyGameEnterBackground);
            return;
        case SessionChaos::Action::EnterForeground:
            std::fprintf(out_, "%6.2f s  chaos: back to the foreground\n", now);
            app::appForeground();
            host_entry::postNotificationMessage(notification_names::NotifyGameEnterForeground);
            return;
        }
    }

    void printMemory(double now) const
    {
        const std::optional<long> kilobytes = residentKilobytes();
        std::fprintf(out_, "%6.2f s  memory after round %d: VmRSS %ld kB\n", now,
                     player_->watcher().roundsPlayed(), kilobytes.value_or(-1));
    }

    /// The loop's handlers for a moment of real time: the loopback hands bytes
    /// on in the kernel's own time, and a bare poll can miss them for good.
    void pollReady()
    {
        io_.restart();
        io_.run_for(kFrameNetworkTime);
    }

    /// Handles the socket's and the server's work until the wall clock reaches the game's `now`.
    void waitForWallClock(double now)
    {
        const auto due = wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(now / options_.timeScale));
        bool reached = false;
        pacing_.expires_at(due);
        pacing_.async_wait([&reached](const asio::error_code&) { reached = true; });
        io_.restart();
        while (!reached && !io_.stopped())
            io_.run_one();
    }

    const Options& options_;
    std::FILE* out_;
    bool realClock_;
    asio::io_context io_;
    std::unique_ptr<server::net::ServerRunner> server_;
    SocketHost socket_;
    asio::steady_timer pacing_;
    std::optional<AutoPlayer> player_;
    std::optional<SessionChaos> chaos_;
    bool firstMemoryPrinted_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    double now_ = 0;
    std::optional<int> exitCode_;
};

} // namespace

int runServerSession(const Options& options, std::FILE* out)
{
    // Nothing reads the library's analytics or (without --sound) its sounds here, and a recorder
    // would grow with every round of a long session.
    struct SilentForTheSession {
        explicit SilentForTheSession(bool sound)
            : analytics(engine::setAnalytics(std::make_unique<engine::SilentAnalytics>())),
              sounds(sound ? nullptr : engine::setSoundEngine(std::make_unique<engine::SilentSoundEngine>()))
        {
        }
        ~SilentForTheSession()
        {
            engine::setAnalytics(std::move(analytics));
            if (sounds) engine::setSoundEngine(std::move(sounds));
        }
        std::unique_ptr<engine::Analytics> analytics;
        std::unique_ptr<engine::SoundEngine> sounds;
    } silent(options.sound);
    ServerDriver driver(options, out);
    if (!runSession(options, {}, out, &driver)) return kExitNoWindow;
    return driver.exitCode();
}

} // namespace desktop
