#pragma once
// The reel strips' shared measures, in the reel area's own units: the scene lays the strips
// out with them and the reel controller rolls and lands by them.
namespace reelgeometry {

inline constexpr int reels = 5;
inline constexpr int rows = 4;              // rows shown and landed per reel
inline constexpr float pitch = 150;         // height of one icon on a strip, and its spacing
inline constexpr int stripIcons = 15;       // icons on one strip
inline constexpr float stripLength = pitch * stripIcons;
// Strip positions as upward y: at rest icons 1 to 4 fill the window; a roll starts (and
// wraps) where the last four icons fill it.
inline constexpr float restY = pitch;
inline constexpr float wrapY = pitch * static_cast<float>(stripIcons - rows);

}  // namespace reelgeometry
