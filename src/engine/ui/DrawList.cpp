/*
 * Turns quads into vertices, six for each, and groups them into batches in the order they arrive.
 * Masks nest on a stack, and the same shape is emitted when its mask starts and when it ends.
 */
#include "engine/ui/DrawList.h"

namespace fm {

void DrawList::emit(const UiQuad& q, UiBatch::Kind kind) {
    // Only the last batch can be joined, which keeps painting order; each mask shape gets a batch
    // of its own.
    bool join = kind == UiBatch::Kind::Draw && !batches_.empty() && batches_.back().kind == kind &&
                batches_.back().texture == q.texture && batches_.back().stencil == depth_;
    if (!join) batches_.push_back({kind, q.texture, int(vertices_.size()), 0, depth_});
    glm::vec2 half = q.size * 0.5f;
    glm::vec4 shape{q.radius, q.softness, q.coverageFromRed ? 1.0f : 0.0f, 0};
    glm::vec4 fill{float(int(q.fill)), q.fillAmount, float(q.fillOrigin), q.clockwise ? 1.0f : 0.0f};
    const glm::vec2 locals[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
    const glm::vec2 uvs[4] = {q.uvMin, {q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}};
    for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back({q.corners[k], uvs[k], q.color, locals[k], half, shape, fill});
    batches_.back().count += 6;
}

void DrawList::add(const UiQuad& q) {
    if (q.color.w <= 0.001f) return;
    emit(q, UiBatch::Kind::Draw);
}

void DrawList::pushMask(const UiQuad& shape) {
    emit(shape, UiBatch::Kind::MaskPush);
    maskStack_.push_back(shape);
    ++depth_;
}

void DrawList::popMask() {
    if (maskStack_.empty()) return;
    // Lowered before emitting, so both batches of a mask carry the same depth: 0 for an outermost
    // mask, with 1 for what it encloses.
    --depth_;
    emit(maskStack_.back(), UiBatch::Kind::MaskPop);
    maskStack_.pop_back();
}

void DrawList::clear() {
    vertices_.clear();
    batches_.clear();
    maskStack_.clear();
    depth_ = 0;
}

} // namespace fm
