// The particle system: an emitter defined by a property-list file.
#pragma once

#include "engine/node/Node.h"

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
/// kind gives null and one diagnostic line.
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

private:
    std::string fileName_;
    int maxParticles_ = 0;
    double duration_ = -1;
    ParticleEmitterType emitterType_ = ParticleEmitterType::Gravity;
    double life_ = 0;
    double angle_ = 0;
    double speed_ = 0;
    std::string textureFileName_;
};

} // namespace engine
