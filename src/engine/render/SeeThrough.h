#pragma once
// A see-through surface lit by nothing but its own colour: a pane of glass, a rainbow's arc, an aurora's
// curtain. Seen from both sides, casting no shadow, and drawn after the solid world.
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace fm {

inline std::shared_ptr<Material> seeThroughMaterial(std::string name, const glm::vec4& colour) {
    auto material = std::make_shared<Material>(ShaderKind::Unlit, std::move(name));
    material->transparent = true;
    material->doubleSided = true;
    material->castsShadows = false;
    material->setMainColour(colour);
    return material;
}

} // namespace fm
