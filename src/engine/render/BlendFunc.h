// How a node's pixels mix with what is drawn below them.
#pragma once

namespace engine {

/// Source and destination factors, as the GL names them (the values are the
/// GL's own, so this header needs no GL header).
struct BlendFunc {
    unsigned src = 0x0302; // GL_SRC_ALPHA
    unsigned dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
};

namespace blend {
inline constexpr unsigned kZero = 0;
inline constexpr unsigned kOne = 1;
inline constexpr unsigned kSrcAlpha = 0x0302;
inline constexpr unsigned kOneMinusSrcAlpha = 0x0303;
inline constexpr unsigned kDstColor = 0x0306;
/// Straight (not premultiplied) alpha: the images are decoded that way.
inline constexpr BlendFunc kAlpha{kSrcAlpha, kOneMinusSrcAlpha};
/// Adds light: glows and particles.
inline constexpr BlendFunc kAdditive{kSrcAlpha, kOne};
} // namespace blend

} // namespace engine
