#pragma once
// UiTextures: the pictures images draw, by slot number. Slots 0..2 are fixed (white, glyphs, icons);
// others are images from data by address, loaded when first drawn, or render targets drawn by the
// renderer (photos, previews). Icons: the sheet data/ui/icons.json describes, cut into a grid;
// <sprite=N> in text and UiImage::icon pick cell N, row by row from the top left.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace fm {

class RenderTarget;
class Texture;

class UiTextures {
public:
    static int forAddress(std::string_view address);
    /// A slot showing a render target's colour; the same target gives the same slot. The slot does not
    /// keep the target alive: once it is gone the slot draws white.
    static int forRenderTarget(const std::shared_ptr<RenderTarget>& target);
    /// A slot showing a texture painted in memory; like a render target, the slot does not keep it alive.
    static int forTexture(const std::shared_ptr<Texture>& texture);
    static std::shared_ptr<Texture> textureOf(int slot);
    /// The address of a slot made by forAddress, or empty.
    static const std::string& addressOf(int slot);
    /// The target of a slot made by forRenderTarget, or none.
    static std::shared_ptr<RenderTarget> renderTargetOf(int slot);

    static int iconCount();
    /// uv of icon cell `index` (v upward), bottom left and top right; the whole sheet when out of range.
    static void iconUv(int index, glm::vec2& uvMin, glm::vec2& uvMax);
    static const std::string& iconSheetAddress();
};

} // namespace fm
