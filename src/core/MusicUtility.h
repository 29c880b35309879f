// The single gate through which the library plays music and sound effects.
#pragma once

#include <string>

/// Applies the user's two sound switches, the master switch and the mute used
/// while the table replays messages that arrived in the background, and
/// remembers the track last started so asking for it again does not restart it.
///
/// Main thread only, except for the preloading worker that `preloadAllMusic`
/// starts, which touches nothing but the sound engine's preloads.
class MusicUtility {
public:
    /// Master switch; while false nothing is played.
    static bool bCanPlayAllMusic;
    /// Temporary mute during the background replay; also stops vibration.
    static bool bReconnectNotPlayAnything;
    /// The background music is held paused by the user's music switch.
    static bool bPauseBackgroundMusic;
    /// File name of the track last started (playing, or held paused by the
    /// music switch); empty after a stop.
    static std::string szOldPlayBGMusicName;

    /// The user-default keys of the two sound switches (true when absent).
    static constexpr const char* kMusicSwitchKey = "UserDefaultMusic";
    static constexpr const char* kEffectSwitchKey = "UserDefaultEfect";

    static void setCanPlayMusic(bool canPlay);
    static void setReconnectNotPlayAnything(bool mute);

    /// The user's music switch.
    static bool canPlayBackgrondMusic();
    /// The user's effects switch.
    static bool canPlayMusicEffect();

    /// Starts, keeps, pauses, resumes or stops the background track.
    ///
    /// Ignored entirely while the master switch is off or the replay mute is
    /// on. With a name: `play` false stops the track; `play` true starts it
    /// (looping when `loop`) unless it is already the current one, or, with
    /// the music switch off, starts it held paused so that switching music on
    /// later resumes it. Without a name (after the user toggled the music
    /// switch): pauses or resumes the current track to match the switch.
    static void playBackgroundMusic(const char* name, bool play, bool loop);

    /// Plays "Music/Effect/" + `name` (cut at 255 bytes) and returns its
    /// sound id; 0, and nothing heard, when a switch blocks it or no name is
    /// given.
    static unsigned int playEffect(const char* name, bool loop = false);
    /// Plays a downloaded sound found through the resource search paths, once;
    /// the same switches apply. Returns the sound id, or 0.
    static unsigned int playDownloadEffect(const char* path);

    /// Stops all effects, then preloads the table's effects on a worker
    /// thread, or on this thread when no worker can be started.
    static void preloadAllMusic();
    /// Releases the hold of the music switch and shuts the sound engine down
    /// (after a running preload has finished).
    static void unloadAllMusic();

    /// The application goes to the background: silences and pauses the
    /// effects and pauses a playing track, keeping `bPauseBackgroundMusic`.
    static void pauseForBackground();
    /// The application is back: resumes the effects at full volume and the
    /// track, unless the music switch holds it paused.
    static void resumeForForeground();

    /// Puts the four global values back to their start-up state (they live
    /// for the whole process, and tests share it).
    static void resetForTests();
};
