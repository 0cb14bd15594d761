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
/// `alphaClip` cuts out texels of a texture's transparent parts (only textured materials need it: a stage
/// that may discard keeps the depth test from running before it); `fewShadowTaps` is the cheaper shadow
/// filter for drawing by the processor.
std::string litFragment(bool alphaClip, bool fewShadowTaps);
std::string unlitFragment();
std::string waterFragment();
std::string depthFragment(bool alphaClip);
std::string fullscreenVertex();
std::string skyFragment();
std::string postFragment();

} // namespace fm::shader
