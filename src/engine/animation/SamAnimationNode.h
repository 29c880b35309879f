// The node that plays a ".sam" animation: sections once or looped on the frame clock, with a section-end
// listener.
#pragma once

#include "engine/animation/SamAnimation.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// Hears the end of a node's sections. Not retained; a listener that goes
/// away before its node clears itself with `setListener(nullptr)`.
class SamSectionListener {
public:
    virtual ~SamSectionListener() = default;
    /// The section `label` of the node with `id` ended (a one-shot reached its
    /// end, or a loop wrapped). Starting another section from here works.
    virtual void onSectionEnd(int id, const std::string& label) = 0;
};

/// A sprite that plays the sections of a ".sam" file (SamAnimation.h gives
/// the format). Game animation nodes derive from it.
///
/// Timing follows the engine's one rule, counted on the frame clock from the
/// update after the section starts: frame k of a section is shown on the
/// first update whose elapsed total reaches the sum of the durations before
/// it (minus kTimeTolerance), so a 0.1 s frame gives way on the sixth frame
/// of 1/60 s. A one-shot section ends on the update that reaches its
/// duration: it stays on its last frame and the listener hears the end once.
/// A looped section starts over at each multiple of its duration and the
/// listener hears each wrap (several in one update when one update spans
/// several, up to kMaxTicksPerUpdate; the rest are dropped with the phase
/// kept). A section started from the listener (or at any time) begins at its
/// first frame at once and counts from the next update.
///
/// The node shows no frame until a section plays; its content size is the
/// animation's size until then, and afterwards the shown frame's original
/// size, as for any sprite. Like every timer, playing waits while the node
/// is not running; hiding it does not stop it.
///
/// Loading: `initWithFile` takes one use of the file from SamAnimationCache,
/// which the owner gives back with `SamAnimationCache::unload(path)`. The
/// node keeps its animation (and so its frames) after that unload.
class SamAnimationNode : public Sprite {
public:
    /// Null (with one diagnostic line) when the file does not load.
    static SamAnimationNode* create(const std::string& path, int id, SamSectionListener* listener);
    SamAnimationNode() = default;
    ~SamAnimationNode() override;

    /// Loads the file (one use) and keeps the id and the listener. False with
    /// one diagnostic line when it does not load; a node that already holds
    /// an animation refuses (false, nothing changes).
    bool initWithFile(const std::string& path, int id, SamSectionListener* listener);

    /// Plays the section from its first frame, once or in a loop, replacing
    /// what played. An unknown label (or no animation) changes nothing and
    /// gives false with one diagnostic line.
    bool playSection(const std::string& label, bool loop = false);
    /// Stops playing; the shown frame stays and the listener hears nothing.
    void stopSection();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    /// The label of the section playing or last played; empty before any.
    const std::string& getCurrentSection() const { return label_; }
    /// The index of the shown frame in its section.
    std::size_t getCurrentFrameIndex() const { return frameIndex_; }
    /// The shown frame's name; empty before any section played.
    std::string getCurrentFrameName() const;

    /// Mirrors the animation horizontally.
    void setMirror(bool mirror) { setFlipX(mirror); }
    bool isMirror() const { return isFlipX(); }

    int getId() const { return id_; }
    void setListener(SamSectionListener* listener) { listener_ = listener; }
    SamSectionListener* getListener() const { return listener_; }
    /// The resolved path of the file; empty before a successful init.
    const std::string& getFilePath() const { return path_; }
    SamAnimation* getAnimation() const { return animation_.get(); }

    /// Stops the section with the node's timers.
    void cleanup() override;

    /// The sprite's words plus `section="..."` and `loop` while one plays.
    std::string dumpAttributes() const override;

private:
    static constexpr const char* kTimerKey = "engine.sam.play";

    void advance(double dt);
    void showFrame(std::size_t index);
    /// Tells the listener; false when the listener started or stopped a section meanwhile.
    bool announceEnd();

    RefPtr<SamAnimation> animation_;
    std::string path_;
    int id_ = 0;
    SamSectionListener* listener_ = nullptr;

    const SamSection* section_ = nullptr;
    std::string label_;
    bool loop_ = false;
    bool playing_ = false;
    double elapsed_ = 0;
    std::uint64_t cycles_ = 0;
    std::size_t frameIndex_ = 0;
    /// Changes with every start and stop, so a callback's change is noticed.
    std::uint64_t generation_ = 0;
};

} // namespace engine
