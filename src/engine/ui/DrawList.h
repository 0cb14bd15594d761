#pragma once
// DrawList: what the interface draws this frame, as textured quads in window pixels, built on the CPU
// so that layout and drawing order can be checked without a GPU. Each quad carries its rectangle's
// local coordinates, so one shader can round corners, soften shadows, cut fills and clip masks.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace fm {

/// Texture slots: the plain white texel, the glyph atlas, the icon sheet, then images by address and
/// render targets (UiTextures).
enum : int { TextureWhite = 0, TextureGlyphs = 1, TextureIcons = 2 };

enum class FillMethod { None, Horizontal, Vertical, Radial };

struct UiVertex {
    glm::vec2 position; // window pixels, y up
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local; // offset from the rectangle's centre, in its own units
    glm::vec2 half;  // half the rectangle's size
    glm::vec4 shape; // corner radius, edge softness, coverage from texture red (1) or rgba (0), unused
    glm::vec4 fill;  // method, amount, origin (0..3), clockwise
};

struct UiQuad {
    std::array<glm::vec2, 4> corners; // bottom left, top left, top right, bottom right
    glm::vec2 uvMin{0}, uvMax{1};     // uv at the bottom-left and top-right corners
    glm::vec4 color{1};
    glm::vec2 size{0}; // the rectangle's own size
    float radius = 0, softness = 0;
    bool coverageFromRed = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool clockwise = true;
    int texture = TextureWhite;
};

struct UiBatch {
    enum class Kind { Draw, MaskPush, MaskPop } kind = Kind::Draw;
    int texture = TextureWhite;
    int first = 0, count = 0; // vertices
    int stencil = 0;          // masks enclosing this batch
};

class DrawList {
public:
    void add(const UiQuad& q);
    /// Starts clipping to a shape (drawn into the stencil only), until the matching pop.
    void pushMask(const UiQuad& shape);
    void popMask();
    void clear();
    int depth() const { return depth_; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    /// Quads added since clear, in order (for tests and hit checks).
    int quadCount() const { return int(vertices_.size() / 6); }

private:
    void emit(const UiQuad& q, UiBatch::Kind kind);
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::vector<UiQuad> maskStack_;
    int depth_ = 0;
};

} // namespace fm
