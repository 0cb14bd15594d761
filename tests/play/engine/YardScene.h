#pragma once
// The engine's show yard: terraced grass with bevelled cliff lips, a path, a cottage with a fence and a
// vegetable patch, trees, rocks, a beach with palms and water with foam, under the afternoon sun. Built only
// from the model files and the shape builder, so that scenarios of other engine parts (a walking figure,
// particles, a text panel) can stand in it.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <string>

namespace fm::yard {

struct Yard {
    Camera* camera = nullptr;
    Light* sun = nullptr;
    Object* house = nullptr;
    /// Free ground in front of the house where visitors can stand.
    glm::vec3 standingSpot{0};
    /// World height of the ground at the standing spot.
    float groundHeight = 0;
};

/// Builds the yard in the current scene. The engine must be started (with or without drawing).
Yard build();
/// Adds an interface canvas over the yard: a notice card in the top right corner with rich text in
/// Latin, Cyrillic and Japanese, and a name tag that follows the house. Returns the card.
Object* addTextPanel(const Yard& yard);
/// Where scenario screenshots go: build/shots/<name>.
std::string shotPath(const std::string& name);

} // namespace fm::yard
