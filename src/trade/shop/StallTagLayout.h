#pragma once
// StallTagLayout: keeps the stalls' price tags from lying over one another on screen. Stalls stand
// close together, so from the door their tags would stack into an unreadable heap; each frame the
// tags are placed nearest first, and a farther tag that would cover one already placed slides aside
// a little when that clears it, and otherwise is lifted just above it. A tag keeps close to its own
// stall's column, so the eye can still follow it down.
#include <glm/vec2.hpp>

#include <vector>

namespace fm::stalltags {

/// One tag as the camera sees it: where its bottom centre lands on screen (y up), its size on
/// screen, and how far its stall stands from the camera.
struct Spot {
    glm::vec2 foot{0};
    glm::vec2 size{0};
    float depth = 0;
};

/// The gap kept between two tags that one has been lifted above, in screen units.
constexpr float kGap = 3.0f;

/// How far a tag may slide sideways, in screen units, before it is lifted instead.
constexpr float kSlide = 12.0f;

/// How far each tag is to move (in the order given) so that none covers another, the nearer ones
/// keeping their places: at most `kSlide` sideways, and otherwise only up.
std::vector<glm::vec2> shifts(const std::vector<Spot>& spots);

} // namespace fm::stalltags
