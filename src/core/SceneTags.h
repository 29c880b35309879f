// The node tags by which code recognises the running scene.
#pragma once

namespace scene_tag {

inline constexpr int kLaunch = 0x1000000;
inline constexpr int kLogin = 0x2000000;
inline constexpr int kLobby = 0x3000000;
inline constexpr int kGame = 0x4000000;

} // namespace scene_tag
