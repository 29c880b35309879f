// The particle system: reading the emitter definition.
#include "engine/render/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DumpText.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/Renderer.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

namespace engine {
namespace {

/// Why a definition is unusable, or nothing when it is fine.
using Problem = std::optional<std::string>;

/// Reads an optional number key into `out`.
Problem readNumber(const Json::Value& root, const char* key, double& out)
{
    // An absent key leaves `out` untouched, so the starting values in initWithFile (-1 for the
    // duration, 0 for the rest) act as defaults.
    if (!root.isMember(key)) return std::nullopt;
    const Json::Value& value = root[key];
    // Booleans are refused by their own test, so a <true/> cannot pass as the number 1.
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
    // The new object starts with a reference held here: a failed init releases it, a good one
    // hands it to the autorelease pool.
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Everything is read into locals and checked first, and the members are written only after the
// last check, so a failed load leaves the system as it was.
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
    // The range is checked before the cast to int, because converting a double that does not fit
    // is undefined. A fraction passes and is cut off later: 10.7 becomes 10, and 0.5 becomes 0,
    // which draws nothing.
    if (maxParticles < 0 || maxParticles > std::numeric_limits<int>::max()) {
        return fail("\"maxParticles\" is out of range");
    }
    if (emitterType != 0 && emitterType != 1) return fail("unknown \"emitterType\"");
    // The kind is checked here because asString below throws for a dictionary or an array.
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
    // Unlike readNumber, a value of the wrong kind counts as 0 here and does not fail the load.
    const auto lenient = [&root](const char* key) {
        const Json::Value& value = root[key];
        return value.isNumeric() && !value.isBool() && std::isfinite(value.asDouble()) ? value.asDouble()
                                                                                       : 0.0;
    };
    angleVariance_ = root.isMember("angleVariance") ? lenient("angleVariance") : 0;
    // A negative size becomes 0, which draw takes as "use the texture's size".
    size_ = root.isMember("startParticleSize") ? std::max(0.0, lenient("startParticleSize")) : 0;
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    const Director* director = Director::getInstanceIfExists();
    // Entering again overwrites the start time, so the effect begins anew. The texture stays
    // loaded.
    enteredAt_ = director ? director->getTotalTime() : 0;
}

namespace {

/// A fixed spread in [-1, 1] for particle k (a hash of k, the same on every run).
double spread(std::uint64_t k)
{
    // Unsigned multiplication wraps by definition, so the hash is the same on every platform.
    std::uint64_t x = k * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // The top 53 bits fit a double exactly, so the quotient lies in [0, 1) and the result in [-1,
    // 1). Particle 0 hashes to 0 and gets -1, the angle less the whole variance.
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
}

/// Without a texture a particle is a square of this many points.
constexpr double kUntexturedSize = 4;
/// The most particles one system draws in a frame, whatever its file says.
constexpr std::uint64_t kMaxDrawnParticles = 4096;

} // namespace

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toPixels) const
{
    // Both values are divisors below: they give the birth interval and the fade.
    if (maxParticles_ <= 0 || life_ <= 0) return;
    const Director* director = Director::getInstanceIfExists();
    const double now = (director ? director->getTotalTime() : 0) - enteredAt_;
    if (now < 0) return;
    if (!textureLooked_) {
        // Set before the load, so a texture that cannot be loaded is not asked for again on every
        // frame.
        textureLooked_ = true;
        if (!textureFileName_.empty()) {
            // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which leaves the
            // folder empty. "fx/fire.plist" gives "fx/".
            const std::string folder = fileName_.substr(0, fileName_.find_last_of('/') + 1);
            texture_ = TextureCache::getInstance()->addImage(folder + textureFileName_);
        }
    }
    const double interval = life_ / maxParticles_;
    // Births run while the duration lasts; only the last maxParticles can be alive.
    double lastBirth = now;
    // A negative duration sets no limit. Otherwise births stop there while particles already born
    // live on.
    if (duration_ >= 0) lastBirth = std::min(lastBirth, duration_);
    const double births = std::floor(lastBirth / interval);
    // The negated test also catches NaN. The upper bound keeps the cast in range and every index
    // exact as a double.
    if (!(births >= 0) || births > 1e15) return;
    const auto newest = static_cast<std::uint64_t>(births);
    // One more than maxParticles_ is taken because the window can touch a particle at both ends;
    // the age test in the loop drops the extra. With life 2 and 4 particles the interval is 0.5.
    // At 3.1 s the newest is 6 and the count 5, so k runs from 2 to 6: particle 2 is 2.1 s old and
    // skipped, and four are drawn. When the cap applies, the newest are kept.
    const std::uint64_t count = std::min<std::uint64_t>(
        {newest + 1, static_cast<std::uint64_t>(maxParticles_) + 1, kMaxDrawnParticles});

    const Size texSize = texture_ ? texture_->getContentSize() : Size{kUntexturedSize, kUntexturedSize};
    const double side = size_ > 0 ? size_ : std::max(texSize.width, texSize.height);
    const double half = side / 2;
    const Color3B c = getDisplayedColor();
    const Point origin = getAnchorPointInPoints();
    // The count is at most newest + 1, so this unsigned subtraction cannot wrap.
    for (std::uint64_t k = newest + 1 - count; k <= newest; ++k) {
        const double age = now - static_cast<double>(k) * interval;
        if (age < 0 || age >= life_) continue;
        const double radians = (angle_ + angleVariance_ * spread(k)) * std::numbers::pi / 180;
        const Point at = origin + Point{std::cos(radians), std::sin(radians)} * (speed_ * age);
        // The age is below the life here, so the factor stays above 0 and at most 1. Opacity 200
        // at a quarter of the life gives 150.
        const auto alpha = static_cast<std::uint8_t>(getDisplayedOpacity() * (1 - age / life_));
        const Color4B colour{c.r, c.g, c.b, alpha};
        // The corners go lower left, lower right, upper left, upper right. The second texture
        // coordinate is 1 at the bottom because image rows run downwards while node space has y
        // up.
        renderer.drawQuad(texture_.get(), getShaderProgram(), blend_,
                          {Renderer::vertexAt(toPixels, at + Point{-half, -half}, {0, 1}, colour),
                           Renderer::vertexAt(toPixels, at + Point{half, -half}, {1, 1}, colour),
                           Renderer::vertexAt(toPixels, at + Point{-half, half}, {0, 0}, colour),
                           Renderer::vertexAt(toPixels, at + Point{half, half}, {1, 0}, colour)});
    }
}

std::string ParticleSystem::dumpAttributes() const
{
    return "file=" + dumpQuoted(fileName_);
}

} // namespace engine
