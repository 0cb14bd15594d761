#pragma once
// The start the island figures share: the shipped scene on the island of seed 2026, the player put
// where the running figures begin, and the run of keys they time it through.
#include "engine/math/Vec.h"

#include <functional>
#include <vector>

namespace fm {
class CharMovement;
}

namespace fm::bench {

/// One frame of the figures' clock.
constexpr float kBenchFrame = 1.0f / 60;

/// The clock a figure runs the game on. The frame-logic figures step it, as the scenarios do: every
/// run then does the same work in the same frames (work handed to a worker lands in the frame that
/// first asks for it, sounds mix by the frames' time, spread work takes the same frames), so the
/// figure moves only with the cost of that work. Figures that time a player's wait use the wall clock.
enum class Clock { Wall, Stepped };

/// Starts the engine (drawing or not) on the shipped scene and generates the island of seed 2026,
/// with the player template set for hosting, on the given clock; false when the engine cannot start.
bool bootIsland(bool drawing, Clock clock = Clock::Wall);
/// Hosts the booted island on the game port plus `portOffset` (any free port for a negative offset),
/// with the world shared and the navigation area spawned, and runs one frame; the host's player, or null.
CharMovement* hostIsland(int portOffset);
/// Sets the player down at a world point, lays the chunks round it, lets four seconds run so the
/// ground holds and the creatures round it come to life, then hands the player its controls.
void settlePlayerAt(CharMovement& player, vec3 at);
/// Runs one frame and adds the main thread's time for it to `times`.
void timedFrame(std::vector<double>& times);
/// The 99th percentile of a run of frame times (0 when empty), read steadily: the run is cut into
/// windows of five seconds, and the median of the windows' own 99th percentiles is returned, so
/// that a moment when other programs crowd the machine moves the figure little. A run shorter than
/// two windows is read whole.
double percentile99(const std::vector<double>& times);
/// The median of `runs` runs of a figure (each from a fresh boot), or `failed` as soon as one run
/// reports it: a run on a shared machine now and then lands on a burst of other programs' work that
/// spoils it whole, and the median of three sets such a run aside.
double medianOfRuns(int runs, double failed, const std::function<double()>& run);
/// Stops the network, empties the scene and shuts the engine down, back on the wall clock, ready for
/// the next figure.
void closeIsland();
/// Puts the player 15 tiles west and south of the dock, over the ground, and lays the chunks round it.
void startOffTheDock(CharMovement& player);
/// The keys of the timed run for frame `frame`: forward held throughout, left and right in turn for a
/// second every two seconds, and a jump every second and a half.
void pressRunKeys(int frame);

} // namespace fm::bench
