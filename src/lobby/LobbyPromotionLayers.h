// The lobby's promotion pop-ups, its exit dialog and its marquee. Stand-ins until the promotions are built.
#pragma once

#include "engine/node/Layer.h"

class LobbyNotifyParam;

/// The announcement pop-up for the lobby data's current announcement.
class LobbyAnnounceLayer : public engine::Layer {
public:
    /// A new autoreleased pop-up; null when there is no announcement.
    static LobbyAnnounceLayer* create();
};

/// A notice pop-up.
class LobbyNotifyLayer : public engine::Layer {
public:
    /// A new autoreleased pop-up for `notice` (not kept); null for a null notice.
    static LobbyNotifyLayer* create(LobbyNotifyParam* notice);
};

/// The big-banner pop-up for the lobby data's first big banner.
class LobbyBigBannerLayer : public engine::Layer {
public:
    /// A new autoreleased pop-up; null when it cannot be built.
    static LobbyBigBannerLayer* create();
};

/// The dialog that asks whether the player leaves the lobby, with its advertisements.
class LobbyBackDialogLayer : public engine::Layer {
public:
    /// A new autoreleased dialog; null when it cannot be built.
    static LobbyBackDialogLayer* create();
};

/// The line of text that scrolls across the lobby.
class LobbyMarqueeLayer : public engine::Layer {
public:
    /// A new autoreleased marquee in the rectangle (x, y, width, height); `lobby` for the lobby's own.
    static LobbyMarqueeLayer* createWithRect(float x, float y, float width, float height, bool lobby);
};
