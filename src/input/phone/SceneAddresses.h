#pragma once
// The addresses of the three scenes the game moves between: the boot scene the program starts in, the
// main scene (title menu and game) and the small reset scene that leads back to a fresh main scene.
namespace fm::scenes {

inline constexpr const char* boot = "scenes/boot.json";
inline constexpr const char* main = "scenes/main.json";
inline constexpr const char* reset = "scenes/reset.json";
/// Every scene load of the game runs at this priority.
inline constexpr int loadPriority = 100;

} // namespace fm::scenes
