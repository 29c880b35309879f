// The splash scene: 2.6 seconds of logo animation, then the login scene.
#pragma once

#include "engine/node/Scene.h"

class LaunchScene : public engine::Scene {
public:
    static constexpr const char* kMusic = "Music/Background/entrance.ogg";
    /// When the music starts and when the login scene takes over, after entry.
    static constexpr double kMusicDelay = 0.2;
    static constexpr double kLoginDelay = 2.6;

    /// A new splash scene (null when it cannot be built).
    static LaunchScene* scene();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Starts the splash music and the effect preloading.
    void delayPlayMusic();
    /// Opens the analytics session, loads the shared sheets and replaces the
    /// splash with a new login scene.
    void switchToLoginScene();

private:
    void addLogo(engine::Point centre);
    void addGlow(engine::Point centre);
};
