#pragma once
// What the toys ask of the day's weather.

namespace fm::toys {

/// The wind blows now on this peer's island.
bool windBlows();

} // namespace fm::toys
