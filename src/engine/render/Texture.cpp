/*
 * Keeps a picture in memory and mirrors it to a GL texture when needed. The setters change only
 * the memory side and set dirty_; glName, called for drawing, runs apply when that flag is set or
 * the GL name belongs to a dead generation. Since the pixels stay in image_, the texture can be
 * sent again in full to a new context.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/render/GpuContext.h"

#include <GLES3/gl3.h>

namespace fm {

Texture::Texture(int width, int height, TextureFilter filter)
    : image_(width, height, {255, 255, 255, 255}), filter_(filter) {
    if (width <= 0 || height <= 0) fail("texture size {}x{} is not positive", width, height);
}

Texture::Texture(Image image, TextureFilter filter) : image_(std::move(image)), filter_(filter) {
    if (image_.empty()) fail("texture from an empty image");
}

Texture::~Texture() {
    if (gl_ && gpu::live(generation_)) glDeleteTextures(1, &gl_);
}

void Texture::setFilter(TextureFilter filter) {
    filter_ = filter;
    // Filtering is set on the GL side in apply, so a change has to go through the same flag as
    // pixels.
    dirty_ = true;
}

void Texture::setPixels(const Image& image) {
    if (image.width != image_.width || image.height != image_.height)
        fail("texture '{}' is {}x{}, new pixels are {}x{}", name, image_.width, image_.height, image.width,
             image.height);
    image_.pixels = image.pixels;
    dirty_ = true;
}

void Texture::setPixel(int x, int y, glm::u8vec4 colour) {
    image_.set(x, y, colour);
    dirty_ = true;
}

void Texture::apply() {
    // Returning here leaves dirty_ set, so changes made without a context are sent once there is
    // one.
    if (!gpu::live(gpu::generation()) || !alive()) return;
    if (!gpu::live(generation_)) {
        // The old name died with its context. It is forgotten rather than deleted, as the number
        // could now belong to another object.
        gl_ = 0;
        allocated_ = false;
    }
    if (!gl_) glGenTextures(1, &gl_);
    generation_ = gpu::generation();
    glBindTexture(GL_TEXTURE_2D, gl_);
    // The size never changes after construction, since setPixels insists on it, so storage is
    // allocated once per context and later uploads reuse it.
    if (!allocated_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image_.pixels.data());
        allocated_ = true;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image_.width, image_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image_.pixels.data());
    }
    GLint f = filter_ == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are uploaded, and GL's default minifying filter expects them; without this
    // setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirty_ = false;
}

void Texture::destroy() {
    if (gl_ && gpu::live(generation_)) glDeleteTextures(1, &gl_);
    gl_ = 0;
    allocated_ = false;
    markDestroyed();
}

unsigned Texture::glName() {
    if (dirty_ || !gpu::live(generation_)) apply();
    return gl_;
}

std::shared_ptr<Texture> Texture::white() {
    // One object is shared by all callers, so changing its pixels or filter would show wherever it
    // is used.
    static std::shared_ptr<Texture> t = [] {
        auto w = std::make_shared<Texture>(1, 1, TextureFilter::Point);
        w->name = "white";
        return w;
    }();
    return t;
}

std::shared_ptr<Texture> Texture::load(std::string_view address, TextureFilter filter) {
    auto bytes = Assets::readBytes(address);
    // Reading stays outside the try, so only decoding and construction faults get the address put
    // in front.
    try {
        auto t = std::make_shared<Texture>(decodeImage(bytes), filter);
        t->name = std::string(address);
        return t;
    } catch (const Fault& f) {
        fail("{}: {}", address, f.what());
    }
}

} // namespace fm
