#pragma once
// Renderer-internal: the GLSL ES 3.00 sources of every program, with the variant switches that select
// skinning or the shadow-depth output.
#include <string>

namespace fm::shader {

/// The version and precision lines every stage starts with.
const char* header();
/// Light, shadow and fog functions shared by every lit fragment stage.
const char* lighting();
/// The clip-plane uniform and the depth-buffer-to-distance function.
const char* depthHelpers();

/// The vertex stage shared by surfaces: instancing, skinning, wind sway, per-vertex point lights.
std::string surfaceVertex(bool skinned, bool depthOnly);
std::string litFragment();
std::string unlitFragment();
std::string waterFragment();
std::string depthFragment();
std::string fullscreenVertex();
std::string skyFragment();
std::string postFragment();

} // namespace fm::shader
