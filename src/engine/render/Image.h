#pragma once
// Image: a block of RGBA pixels in memory, top row first. It is what read-backs of the screen or a render
// target return, what icons are, and what PNG and JPEG files encode to and decode from.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fm {

struct Image {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows top to bottom.
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});
    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 colour);
    /// Mean colour of a rectangle (clipped to the image), 0..1 per channel.
    glm::vec4 average(int x, int y, int w, int h) const;
    /// Copies `source` with its top-left corner at (x, y), clipped; alpha-blended when asked.
    void paste(const Image& source, int x, int y, bool blend = false);
    void flipRows();
};

/// PNG bytes of the image.
std::vector<std::uint8_t> encodePng(const Image& image);
/// JPEG bytes (quality 1..100); alpha is dropped.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality = 75);
/// Decodes PNG, JPEG and the other common formats by their content, whatever the file is called.
/// Throws a Fault for bytes that are no picture.
Image decodeImage(std::span<const std::uint8_t> bytes);
/// Writes plain text (ASCII, a small built-in pixel font) with its top-left corner at (x, y), `scale`
/// pixels per font unit; returns the width drawn. For labels on contact sheets and debug pictures.
int drawLabel(Image& image, int x, int y, const std::string& text, glm::u8vec4 colour, int scale = 2);
/// Writes a PNG or JPEG (by the path's extension), creating missing folders. Throws on failure.
void saveImage(const Image& image, const std::string& path);

} // namespace fm
