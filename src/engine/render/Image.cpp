/*
 * Does the pixel work on in-memory RGBA images and moves them to and from file bytes. Pixels sit
 * in one packed array, row after row, four bytes each, and the methods share that layout and its
 * index formula. Decoding looks at the leading bytes: JPEG goes to the project's own codec, the
 * rest to stb_image. Saving picks the encoder by file extension. Errors are reported through fail.
 */
#include "engine/render/Image.h"

#include "engine/core/Fault.h"
#include "engine/render/Jpeg.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fm {

// Negative sizes turn into 0, giving an image that empty() reports as such. The body reads the
// clamped members, since the parameters are named differently.
Image::Image(int w, int h, glm::u8vec4 fill) : width(std::max(0, w)), height(std::max(0, h)) {
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.x;
        pixels[i + 1] = fill.y;
        pixels[i + 2] = fill.z;
        pixels[i + 3] = fill.w;
    }
}

glm::u8vec4 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) fail("pixel {},{} outside a {}x{} image", x, y, width, height);
    // Widened before multiplying so that a large image does not overflow int. In a 10-wide image,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const auto* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) fail("pixel {},{} outside a {}x{} image", x, y, width, height);
    auto* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.x, p[1] = c.y, p[2] = c.z, p[3] = c.w;
}

glm::vec4 Image::average(int x, int y, int w, int h) const {
    // Both edges are clamped separately, so x = -2 with w = 5 covers columns 0 to 2.
    int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    int x1 = std::clamp(x + w, 0, width), y1 = std::clamp(y + h, 0, height);
    glm::dvec4 sum{0};
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) sum += glm::dvec4(at(i, j));
    // A rectangle wholly outside the image sums nothing; dividing by at least 1 then gives zero
    // instead of NaN.
    double n = std::max(1, (x1 - x0) * (y1 - y0));
    return glm::vec4(sum / (n * 255.0));
}

void Image::paste(const Image& source, int x, int y, bool blend) {
    for (int j = 0; j < source.height; ++j)
        for (int i = 0; i < source.width; ++i) {
            int tx = x + i, ty = y + j;
            // Skipping here keeps at() and set() from failing on a source that hangs over the
            // edge.
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            glm::vec4 s = glm::vec4(source.at(i, j)) / 255.0f;
            if (!blend) {
                set(tx, ty, source.at(i, j));
                continue;
            }
            glm::vec4 d = glm::vec4(at(tx, ty)) / 255.0f;
            // Half-transparent white over opaque black gives 0.5 grey, with alpha 0.5 + 1 * 0.5 =
            // 1.
            glm::vec4 o{glm::vec3(s) * s.w + glm::vec3(d) * (1 - s.w), s.w + d.w * (1 - s.w)};
            set(tx, ty, glm::u8vec4(glm::clamp(o, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
}

// Swaps each row of the upper half with its mirror. With height 5, rows 0 and 1 trade places with
// 4 and 3, and row 2 stays.
void Image::flipRows() {
    size_t row = static_cast<size_t>(width) * 4;
    for (int j = 0; j < height / 2; ++j)
        std::swap_ranges(pixels.begin() + j * row, pixels.begin() + (j + 1) * row,
                         pixels.begin() + (height - 1 - j) * row);
}

namespace {
// Appends rather than assigns, so the result holds however many pieces the encoder delivers.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty()) fail("cannot encode an empty image");
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) { return jpeg::encode(image, quality); }

Image decodeImage(std::span<const std::uint8_t> bytes) {
    if (jpeg::looksLike(bytes)) return jpeg::decode(bytes);
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file stores; n receives the file's own channel count
    // and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) fail("not a picture ({} bytes): {}", bytes.size(), stbi_failure_reason());
    Image image;
    image.width = w;
    image.height = h;
    // The pixels are copied out first because stb owns its buffer until it is freed below.
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

void saveImage(const Image& image, const std::string& path) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::string ext = p.extension().string();
    // Lower-cased so that ".JPG" also selects JPEG. Any extension other than the two tested gives
    // PNG.
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    // Encoding comes before the file is opened, so an image that cannot be encoded leaves an
    // existing file untouched.
    auto bytes = (ext == ".jpg" || ext == ".jpeg") ? encodeJpeg(image, 90) : encodePng(image);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) fail("could not write {}", path);
}

} // namespace fm
