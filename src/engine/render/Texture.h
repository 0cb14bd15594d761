#pragma once
// Texture: an RGBA picture on the GPU, sampled by materials. Pixels live in memory too, so a texture can be
// changed and re-sent often: a 1000x1000 canvas sent four times a second costs one sub-image upload each,
// never a new texture. Without a GL context (tests without drawing) the texture only keeps its pixels.
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace fm {

enum class TextureFilter { Point, Linear };

class Texture : public Tracked {
public:
    Texture(int width, int height, TextureFilter filter = TextureFilter::Linear);
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear);
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    /// Repeats outside 0..1 (atlases and ground tiles) or clamps to the edge.
    bool repeat = true;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter);
    const Image& image() const { return image_; }
    /// Replaces every pixel (same size) and marks the texture for upload before the next draw.
    void setPixels(const Image& image);
    void setPixel(int x, int y, glm::u8vec4 colour);
    /// Sends changed pixels now (normally done lazily when the texture is first drawn after a change).
    void apply();
    /// Frees the GPU copy; references to this texture read as destroyed.
    void destroy();

    /// Renderer-internal: the GL name, uploading changed pixels first.
    unsigned glName();
    /// A 1x1 white texture used where a material names none.
    static std::shared_ptr<Texture> white();
    /// Decodes a picture under data/ (PNG or JPEG by content).
    static std::shared_ptr<Texture> load(std::string_view address, TextureFilter filter = TextureFilter::Linear);

private:
    Image image_;
    TextureFilter filter_;
    unsigned gl_ = 0;
    unsigned generation_ = 0;
    bool dirty_ = true;
    bool allocated_ = false;
};

} // namespace fm
