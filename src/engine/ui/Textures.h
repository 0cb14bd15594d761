#pragma once
// UiTextures: the pictures images draw, by slot number. Slots 0..2 are fixed (white, glyphs, icons);
// others are images from data by address, loaded when first drawn, or render targets drawn by the
// renderer (photos, previews). Icons: the sheet data/ui/icons.json describes, cut into a grid;
// <sprite=N> in text and UiImage::icon pick cell N, row by row from the top left.
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace fm {

class UiTextures {
public:
    static int forAddress(std::string_view address);
    /// A slot for a GL texture someone else owns; the same texture gives the same slot.
    static int forRenderTarget(unsigned glTexture);
    /// The address of a slot made by forAddress, or empty.
    static const std::string& addressOf(int slot);
    static unsigned renderTargetOf(int slot);

    static int iconCount();
    /// uv of icon cell `index` (v upward), bottom left and top right; the whole sheet when out of range.
    static void iconUv(int index, glm::vec2& uvMin, glm::vec2& uvMax);
    static const std::string& iconSheetAddress();
};

} // namespace fm
