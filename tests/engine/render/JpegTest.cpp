/*
 * Puts pictures through the engine's JPEG codec and judges the results by mean channel error, file
 * size and markers, because the format is lossy and exact pixels can't be expected. scene() paints
 * the test picture, meanError() measures how far two pictures lie apart, and otherReader() decodes
 * the same bytes with stb_image as an independent opinion. The tests go from a plain round trip
 * through awkward sizes and quality steps to exchanging files with stb in both directions. Damaged
 * input comes last, where throwing Fault is the accepted way to fail.
 */
#include "engine/render/Jpeg.h"
#include "engine/core/Fault.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>

namespace fm {
namespace {

// A picture with smooth gradients, hard edges and a saturated patch, like a photo of the island.
Image scene(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // max(1, w - 1) keeps a picture one pixel wide from dividing by zero. Otherwise the
            // ramp runs from 0 at x = 0 to exactly 255 at x = w - 1.
            auto r = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            auto g = static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1));
            // A checkerboard of 40-pixel cells: at (39, 0) the cell sum is 0 and blue is 40, at
            // (40, 0) it is 1 and blue is 200.
            auto b = static_cast<std::uint8_t>(((x / 40 + y / 40) % 2) ? 200 : 40);
            image.set(x, y, {r, g, b, 255});
        }
    // The patch fills the second quarter each way. At 640x512 that is x 160 to 319 and y 128 to
    // 255.
    for (int y = h / 4; y < h / 2; ++y)
        for (int x = w / 4; x < w / 2; ++x) image.set(x, y, {250, 20, 20, 255});
    return image;
}

// Mean absolute difference per colour channel on the 0 to 255 scale; alpha, every fourth byte, is
// left out. The loop runs over a and reads b at the same index, so both must have the same size
// and a must not be empty.
double meanError(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    // Three of every four bytes were summed, so four pixels, 16 bytes, give a divisor of 12.
    return sum / (a.pixels.size() * 3 / 4);
}

Image otherReader(const std::vector<std::uint8_t>& bytes) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb return RGBA whatever the file stores, which matches the
    // layout of Image::pixels.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!data) return {};
    Image image;
    image.width = w;
    image.height = h;
    // The pixels are copied out before stb's buffer is freed, so the returned Image doesn't depend
    // on it.
    image.pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return image;
}

TEST(Jpeg, PhotoSizedPictureRoundTripsCloselyAndSmall) {
    Image photo = scene(640, 512);
    auto bytes = jpeg::encode(photo, 75);
    EXPECT_TRUE(jpeg::looksLike(bytes));
    EXPECT_EQ(bytes[bytes.size() - 2], 0xff);
    EXPECT_EQ(bytes.back(), 0xd9) << "ends with the end-of-image marker";
    // The raw picture is 640 * 512 * 4 = 1,310,720 bytes, so the file must stay under 131,072.
    EXPECT_LT(bytes.size(), photo.pixels.size() / 10) << "a photo is a small file";
    Image back = jpeg::decode(bytes);
    ASSERT_EQ(back.width, 640);
    ASSERT_EQ(back.height, 512);
    EXPECT_LT(meanError(photo, back), 4.0);
    EXPECT_EQ(back.at(100, 100).w, 255) << "decoded pictures are opaque";
    // This region lies well inside the red patch, away from the blur that compression leaves at
    // hard edges. As fractions of 255 the painted red is about 0.98 and the green about 0.08, so
    // both limits leave room for loss.
    glm::vec4 red = back.average(200, 160, 80, 80);
    EXPECT_GT(red.x, 0.9f);
    EXPECT_LT(red.y, 0.15f);
    // decodeImage tells JPEG by its content and uses this codec, as encodeJpeg does.
    EXPECT_EQ(decodeImage(encodeJpeg(photo)).pixels, back.pixels);
}

TEST(Jpeg, OddSizesAndSolidColoursKeepTheirShapeAndColour) {
    // JPEG works in blocks of 8 or 16 pixels, so the sizes fall below, on and just past those
    // steps: 16x16 fits exactly, while 17x33 spills over by one pixel each way. One colour has
    // alpha 0, but only the three colour channels are compared.
    struct Case {
        int w, h;
        glm::u8vec4 colour;
    } cases[] = {{1, 1, {255, 255, 255, 255}}, {7, 9, {0, 0, 0, 255}},        {17, 33, {200, 100, 50, 255}},
                 {16, 16, {10, 240, 90, 0}},   {33, 5, {128, 128, 128, 255}}, {300, 2, {30, 60, 220, 255}}};
    for (const auto& c : cases) {
        Image back = jpeg::decode(jpeg::encode(Image(c.w, c.h, c.colour), 75));
        ASSERT_EQ(back.width, c.w);
        ASSERT_EQ(back.height, c.h);
        // First, last and centre pixel. The last one lies in the partly filled block when the size
        // is no multiple of the block; at 1x1 all three are the same pixel.
        for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(c.w - 1, c.h - 1), glm::ivec2(c.w / 2, c.h / 2)}) {
            glm::u8vec4 got = back.at(p.x, p.y);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.colour[i], 4) << c.w << "x" << c.h << " channel " << i;
        }
    }
}

TEST(Jpeg, HigherQualityIsLargerAndCloser) {
    Image photo = scene(128, 96);
    // Start values that the first quality is bound to beat, so each pass only has to improve on
    // the one before.
    double previousError = 1e9;
    size_t previousSize = 0;
    for (int quality : {10, 50, 75, 95}) {
        auto bytes = jpeg::encode(photo, quality);
        double error = meanError(photo, jpeg::decode(bytes));
        EXPECT_GT(bytes.size(), previousSize) << quality;
        EXPECT_LT(error, previousError) << quality;
        previousSize = bytes.size();
        previousError = error;
    }
}

TEST(Jpeg, FilesAgreeWithAnotherReaderAndWriter) {
    // Our photos open in other programs: a separate reader sees the same picture.
    Image photo = scene(96, 80);
    auto ours = jpeg::encode(photo, 75);
    Image theirs = otherReader(ours);
    ASSERT_EQ(theirs.width, 96);
    // Both pictures come from the same bytes, so the loss made by encoding cancels out and only
    // differences between the two decoders remain.
    EXPECT_LT(meanError(theirs, jpeg::decode(ours)), 1.5);

    // And we read files written elsewhere, with full-size chroma (high quality) or halved chroma.
    std::vector<std::uint8_t> rgb;
    // The writer below is told 3 channels, so alpha has to be stripped or the colours would slide
    // out of step.
    for (size_t i = 0; i < photo.pixels.size(); ++i)
        if (i % 4 != 3) rgb.push_back(photo.pixels[i]);
    for (int quality : {60, 95}) {
        std::vector<std::uint8_t> file;
        stbi_write_jpg_to_func(
            [](void* context, void* data, int size) {
                // stb may deliver the file in several pieces, so each one is appended. The context
                // is the &file passed after the callback.
                auto* out = static_cast<std::vector<std::uint8_t>*>(context);
                out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
            },
            &file, 96, 80, 3, rgb.data(), quality);
        Image back = jpeg::decode(file);
        ASSERT_EQ(back.width, 96);
        // The first limit compares two decoders on one file and can be tight; the second also
        // includes what the encoder lost, so it is wider.
        EXPECT_LT(meanError(back, otherReader(file)), 1.5) << quality;
        EXPECT_LT(meanError(back, photo), 6.0) << quality;
    }
}

TEST(Jpeg, DamagedOrUnsupportedFilesFaultWithoutCrashing) {
    auto good = jpeg::encode(scene(40, 24), 75);
    // Every cut of the file either fails cleanly or (when only the end marker is lost) still decodes.
    for (size_t cut = 0; cut + 2 < good.size(); cut += 3) {
        std::vector<std::uint8_t> part(good.begin(), good.begin() + cut);
        // A normal return and a Fault both pass here; another exception type would escape and fail
        // the test.
        try {
            jpeg::decode(part);
        } catch (const Fault&) {
        }
    }
    // These cuts must throw: nothing at all, the two-byte start marker alone, a short beginning,
    // and half the file.
    for (size_t cut : {size_t(0), size_t(2), size_t(20), good.size() / 2})
        EXPECT_THROW(jpeg::decode(std::vector<std::uint8_t>(good.begin(), good.begin() + cut)), Fault) << cut;

    // A progressive frame header in place of the baseline one.
    auto progressive = good;
    // Only the first FF C0 pair is changed. Testing i + 1 keeps the look ahead inside the file.
    for (size_t i = 0; i + 1 < progressive.size(); ++i)
        if (progressive[i] == 0xff && progressive[i + 1] == 0xc0) {
            progressive[i + 1] = 0xc2;
            break;
        }
    EXPECT_THROW(jpeg::decode(progressive), Fault);

    // Scrambled picture data fails or yields a picture of the right size, never anything else.
    auto scrambled = good;
    // Damage starts at the middle, hits every seventh byte and stops short of the last two, so the
    // end marker stays whole.
    for (size_t i = scrambled.size() / 2; i + 2 < scrambled.size(); i += 7) scrambled[i] ^= 0x5a;
    try {
        Image image = jpeg::decode(scrambled);
        EXPECT_EQ(image.width, 40);
    } catch (const Fault&) {
    }
    EXPECT_THROW(jpeg::encode(Image()), Fault);
    EXPECT_FALSE(jpeg::looksLike(encodePng(Image(2, 2))));
}

} // namespace
} // namespace fm
