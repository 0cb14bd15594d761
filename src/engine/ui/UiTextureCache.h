#pragma once
// Engine-internal: the GL textures behind UiTextures' slots, created on first use.
namespace fm::uirender::textures {

/// The GL texture to draw a slot with (white when its picture cannot be loaded).
unsigned bind(int slot);
void release();

} // namespace fm::uirender::textures
