#pragma once
// The start the island figures share: the shipped scene on the island of seed 2026, the player put
// where the running figures begin, and the run of keys they time it through.
namespace fm {
class CharMovement;
}

namespace fm::bench {

/// One frame of the figures' clock.
constexpr float kBenchFrame = 1.0f / 60;

/// Starts the engine (drawing or not) on the shipped scene and generates the island of seed 2026,
/// with the player template set for hosting; false when the engine cannot start.
bool bootIsland(bool drawing);
/// Puts the player 15 tiles west and south of the dock, over the ground, and lays the chunks round it.
void startOffTheDock(CharMovement& player);
/// The keys of the timed run for frame `frame`: forward held throughout, left and right in turn for a
/// second every two seconds, and a jump every second and a half.
void pressRunKeys(int frame);

} // namespace fm::bench
