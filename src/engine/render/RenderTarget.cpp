/*
 * Manages the GL framebuffer, colour texture and depth-stencil buffer of a picture drawn off
 * screen. The constructor only records the size; bindForDrawing or glTexture builds the GL objects
 * through create when the recorded generation is not live. The same test rebuilds them after the
 * context is replaced, and the earlier picture is then gone. read copies the pixels back to memory
 * and builds nothing itself.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Fault.h"
#include "engine/render/GpuContext.h"

#include <GLES3/gl3.h>

namespace fm {

RenderTarget::RenderTarget(int width, int height) : size_(width, height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        fail("render target size {}x{} is out of range", width, height);
}

RenderTarget::~RenderTarget() {
    // GL names mean something only in the context that made them, so names from a dead generation
    // are left alone.
    if (!gpu::live(generation_)) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::create() {
    // Made on first use, which may be in the middle of another picture's drawing (the interface showing
    // a target no camera has drawn yet): that picture's framebuffer stays bound afterwards.
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    generation_ = gpu::generation();
    colour_ = gpu::clampedTexture(size_.x, size_.y, GL_RGBA8, GL_LINEAR);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("render target {}x{} is incomplete", size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

bool RenderTarget::bindForDrawing() {
    if (!gpu::live(gpu::generation())) return false;
    // The test above asks for a usable context, this one whether our objects were made in it.
    if (!gpu::live(generation_)) create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
    return true;
}

unsigned RenderTarget::glTexture() {
    if (gpu::live(gpu::generation()) && !gpu::live(generation_)) create();
    return colour_;
}

Image RenderTarget::read() {
    if (!gpu::live(generation_)) return {};
    Image image(size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL hands back the bottom row first, while Image users expect the top one.
    image.flipRows();
    return image;
}

} // namespace fm
