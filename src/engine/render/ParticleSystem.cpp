// The particle system: reading the emitter definition.
#include "engine/render/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DumpText.h"
#include "engine/render/PropertyList.h"

#include <json/value.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace engine {
namespace {

/// Why a definition is unusable, or nothing when it is fine.
using Problem = std::optional<std::string>;

/// Reads an optional number key into `out`.
Problem readNumber(const Json::Value& root, const char* key, double& out)
{
    if (!root.isMember(key)) return std::nullopt;
    const Json::Value& value = root[key];
    if (!value.isNumeric() || value.isBool() || !std::isfinite(value.asDouble())) {
        return "\"" + std::string(key) + "\" is not a number";
    }
    out = value.asDouble();
    return std::nullopt;
}

} // namespace

ParticleSystem::ParticleSystem()
{
    setAnchorPoint(Point{0.5, 0.5});
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    const auto fail = [&](const std::string& reason) {
        logDiagnostic("ParticleSystem: cannot load '" + printableName(plistFile) + "': " + reason);
        return false;
    };
    Json::Value root;
    std::string reason;
    // A file that cannot be read has had its diagnostic line from FileUtils.
    if (!loadPropertyListDictionary(plistFile, root, reason)) return reason.empty() ? false : fail(reason);
    if (!root.isMember("maxParticles")) return fail("no \"maxParticles\"");

    double maxParticles = 0, emitterType = 0;
    double duration = -1, life = 0, angle = 0, speed = 0;
    for (const auto& [key, out] : {std::pair<const char*, double*>{"maxParticles", &maxParticles},
                                   {"duration", &duration},
                                   {"emitterType", &emitterType},
                                   {"particleLifespan", &life},
                                   {"angle", &angle},
                                   {"speed", &speed}}) {
        if (Problem problem = readNumber(root, key, *out)) return fail(*problem);
    }
    if (maxParticles < 0 || maxParticles > std::numeric_limits<int>::max()) {
        return fail("\"maxParticles\" is out of range");
    }
    if (emitterType != 0 && emitterType != 1) return fail("unknown \"emitterType\"");
    if (root.isMember("textureFileName") && !root["textureFileName"].isString()) {
        return fail("\"textureFileName\" is not a text");
    }

    fileName_ = plistFile;
    maxParticles_ = static_cast<int>(maxParticles);
    duration_ = duration;
    emitterType_ = emitterType == 0 ? ParticleEmitterType::Gravity : ParticleEmitterType::Radius;
    life_ = life;
    angle_ = angle;
    speed_ = speed;
    textureFileName_ = root.get("textureFileName", "").asString();
    return true;
}

std::string ParticleSystem::dumpAttributes() const
{
    return "file=" + dumpQuoted(fileName_);
}

} // namespace engine
