#pragma once
// RenderTarget: an off-screen picture a camera draws into (photos, previews inside windows, item icons)
// instead of the screen. Its colour can be read back into an Image, or shown as a texture by the interface.
#include "engine/render/Image.h"

#include <glm/glm.hpp>

#include <memory>

namespace fm {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return size_.x; }
    int height() const { return size_.y; }
    glm::ivec2 size() const { return size_; }
    /// The last drawn picture, top row first. Empty without a GL context.
    Image read();

    /// Renderer-internal: binds the framebuffer for drawing (creating it on first use).
    bool bindForDrawing();
    /// The GL texture holding the colour, for the interface to show.
    unsigned glTexture();

private:
    void create();
    glm::ivec2 size_;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    unsigned generation_ = 0;
};

} // namespace fm
