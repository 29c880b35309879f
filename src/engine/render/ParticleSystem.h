// The particle system: an emitter defined by a property-list file.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

enum class ParticleEmitterType { Gravity = 0, Radius = 1 };

/// An emitter loaded from a property-list particle definition. It keeps the
/// file name and the emitter keys a renderer starts from; where it stands,
/// its anchor and its z-order are ordinary node state.
///
/// Keys read (all optional except "maxParticles"): "maxParticles",
/// "duration" (seconds, -1 for ever), "emitterType" (0 gravity, 1 radius),
/// "particleLifespan", "angle", "speed" (numbers, integer or real) and
/// "textureFileName" (text). A file that cannot be read, is not a property
/// list, is not a dictionary, lacks "maxParticles" or has a key of the wrong
/// kind gives null and one diagnostic line. Read when present and numeric,
/// ignored otherwise: "angleVariance" (degrees either side of the angle) and
/// "startParticleSize" (points).
///
/// Drawn without a simulation of its own: particle k is born k x (life /
/// maxParticles) s after the system entered (while the duration lasts), flies
/// from the anchor at the angle (counter-clockwise from the right, spread by
/// the variance in a fixed pattern) and speed, fades out over its life and is
/// gone after it. So what a frame shows depends only on the game time since
/// the system entered, the same on every run. Both emitter types move this
/// way. The texture is the file named by "textureFileName" beside the
/// definition; without one a particle is a small square of the node's colour.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);

    ParticleSystem();
    bool initWithFile(const std::string& plistFile);

    /// The name the system was created from.
    const std::string& getFileName() const { return fileName_; }
    int getMaxParticles() const { return maxParticles_; }
    double getDuration() const { return duration_; }
    ParticleEmitterType getEmitterType() const { return emitterType_; }
    double getLife() const { return life_; }
    double getAngle() const { return angle_; }
    double getSpeed() const { return speed_; }
    /// As written in the file (relative to the file's folder); may be empty.
    const std::string& getTextureFileName() const { return textureFileName_; }

    /// `file="name"`.
    std::string dumpAttributes() const override;

    void onEnter() override;
    /// The particles alive at the game time since the system entered.
    void draw(Renderer& renderer, const AffineTransform& toPixels) const override;
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

private:
    std::string fileName_;
    int maxParticles_ = 0;
    double duration_ = -1;
    ParticleEmitterType emitterType_ = ParticleEmitterType::Gravity;
    double life_ = 0;
    double angle_ = 0;
    double speed_ = 0;
    std::string textureFileName_;
    double angleVariance_ = 0;
    double size_ = 0;
    BlendFunc blend_ = blend::kAdditive;
    /// The director's game time when the system entered.
    double enteredAt_ = 0;
    /// Loaded on the first draw (null when there is none).
    mutable RefPtr<Texture2D> texture_;
    mutable bool textureLooked_ = false;
};

} // namespace engine
