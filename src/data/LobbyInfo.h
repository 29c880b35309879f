// The lobby's promotional content and online count.
#pragma once

#include "core/SocketKey.h"
#include "core/TargetNotifier.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"

class LobbyInfo : public engine::RefCounted, public SocketMessageHandler, public TargetNotifier {
public:
    void processKeyValue(SocketKey key, const char* text) override;

    /// Asks the host to start polling the online-player count; each count
    /// arrives as a server message.
    static void startGetOnlineNumber();
    /// Asks the host to stop polling the online-player count.
    static void stopGetOnlineNumber();

    /// The loading-screen advertisements (`LobbyBannerParam`s), first one
    /// shown; the same retained array for the life of the object, empty until
    /// the lobby protocol fills it.
    virtual engine::RefArray* getBannerAtLoadingArray() const { return bannersAtLoading_.get(); }

    /// The lobby page to open when the player next arrives there. Reported to
    /// the stand-in recorder until the lobby protocol keeps it.
    virtual void setToLobbyOpenPage(int page);

private:
    engine::RefPtr<engine::RefArray> bannersAtLoading_ =
        engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray());
};
