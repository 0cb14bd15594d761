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
/// `alphaClip` is the textured variant, which also cuts out the texture's transparent parts; the plain one
/// reads no texture and never discards, so the depth test can run before it. `fewShadowTaps` is the
/// cheaper shadow filter for drawing by the processor.
std::string litFragment(bool alphaClip, bool fewShadowTaps);
std::string unlitFragment();
std::string waterFragment(bool fewShadowTaps);
std::string depthFragment(bool alphaClip);
std::string fullscreenVertex();
std::string skyFragment();
/// `fewBlurTaps`: a cheaper depth-of-field blur for drawing by the processor.
std::string postFragment(bool fewBlurTaps);

} // namespace fm::shader
