/*
 * Checks materials, colour text, pictures and textures as plain data, with no stage or engine set
 * up. Named materials are shared through lookup while instances are separate copies, and pictures
 * travel through PNG or JPEG bytes and back by way of decodeImage. Bad text, junk bytes, positions
 * outside a picture and wrong sizes are all expected to throw Fault.
 */
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Material, InstancesAreIndependentAndNamedOnesAreFound) {
    auto bark = Material::named("Bark_Oak");
    bark->setMainColour({1, 0, 0, 1});
    bark->setFloat("_RimPower", 2);
    // Taken after both values are set, so the instance starts with _RimPower 2. Its own colour
    // change must then leave bark red.
    auto mine = bark->instance();
    mine->setMainColour({0, 1, 0, 1});
    EXPECT_EQ(bark->mainColour(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mine->getFloat("_RimPower"), 2) << "an instance starts as a copy";
    EXPECT_EQ(mine->name, "Bark_Oak (Instance)");
    // The instance's name contains "Oak" too, yet both lookups must return the shared material.
    // find() wants the whole name, so "Bark" alone gives null.
    EXPECT_EQ(Material::find("Bark_Oak"), bark);
    EXPECT_EQ(Material::findContaining("Oak"), bark);
    EXPECT_EQ(Material::find("Bark"), nullptr);
    EXPECT_EQ(mine->getFloat("_Missing", 7), 7);
}

TEST(Material, ParsesColoursAsWrittenInData) {
    // The # is optional, and six digits imply alpha 1. Eight digits carry alpha as a plain
    // fraction: 80 is 128, or about 0.502. The named colour shows that the colour channels go
    // through srgbToLinear while alpha doesn't.
    struct Case {
        const char* text;
        glm::vec4 expected;
    } cases[] = {
        {"ffffff", {1, 1, 1, 1}},
        {"#000000", {0, 0, 0, 1}},
        {"#ffffff80", {1, 1, 1, 128 / 255.0f}},
        {"gold", glm::vec4(srgbToLinear(glm::vec3(0xf6, 0xc9, 0x45) / 255.0f), 1)},
    };
    for (auto& c : cases) {
        glm::vec4 got = parseColour(c.text);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5f) << c.text;
    }
    for (const char* bad : {"", "#12345", "zzzzzz", "golden"}) EXPECT_THROW(parseColour(bad), Fault) << bad;
    // The tolerance tells the true sRGB curve from a plain power of 2.2, which would give about
    // 0.218.
    EXPECT_NEAR(srgbToLinear(glm::vec3(0.5f)).x, 0.214f, 1e-3f);
    EXPECT_NEAR(linearToSrgb(srgbToLinear(glm::vec3(0.3f))).x, 0.3f, 1e-5f);
}

TEST(Image, EncodesAndDecodesByContent) {
    Image image(8, 4, {10, 20, 30, 255});
    // One odd pixel in the far corner, with its own alpha, would expose swapped axes or lost
    // transparency.
    image.set(7, 3, {250, 0, 0, 128});
    auto png = encodePng(image);
    Image back = decodeImage(png);
    ASSERT_EQ(back.width, 8);
    EXPECT_EQ(back.at(7, 3), glm::u8vec4(250, 0, 0, 128));
    EXPECT_EQ(back.at(0, 0), glm::u8vec4(10, 20, 30, 255));

    auto jpeg = encodeJpeg(Image(16, 16, {200, 100, 50, 255}), 75);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xff);
    EXPECT_EQ(jpeg[1], 0xd8);
    Image photo = decodeImage(jpeg);
    EXPECT_NEAR(photo.at(8, 8).x, 200, 6);

    std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_THROW(decodeImage(junk), Fault);
    // Valid columns are 0 to 7, so 8 is the first one outside.
    EXPECT_THROW(image.at(8, 0), Fault);
}

TEST(Image, AveragePasteAndLabels) {
    Image canvas(20, 10, {0, 0, 0, 255});
    Image red(4, 4, {255, 0, 0, 255});
    // Only 2x2 of the 4x4 picture fits, and the average below covers just those four pixels.
    canvas.paste(red, 18, 8); // clipped at the corner
    EXPECT_EQ(canvas.at(19, 9), glm::u8vec4(255, 0, 0, 255));
    EXPECT_NEAR(canvas.average(18, 8, 2, 2).x, 1, 1e-6f);
    Image sheet(100, 20, {255, 255, 255, 255});
    // The returned width bounds the area searched for ink, so the check follows the text's real
    // extent.
    int width = drawLabel(sheet, 2, 2, "Fen", {0, 0, 0, 255}, 2);
    EXPECT_GT(width, 10);
    EXPECT_LT(sheet.average(2, 2, width, 14).x, 0.95f) << "the label left ink";
}

TEST(Texture, KeepsPixelsWithoutAContextAndRefusesAnotherSize) {
    Texture canvas(1000, 1000, TextureFilter::Point);
    Image frame(1000, 1000, {1, 2, 3, 4});
    // Replacing the pixels repeatedly must work as well as setting them once.
    for (int i = 0; i < 4; ++i) canvas.setPixels(frame);
    EXPECT_EQ(canvas.image().at(999, 999), glm::u8vec4(1, 2, 3, 4));
    EXPECT_THROW(canvas.setPixels(Image(10, 10)), Fault);
    EXPECT_THROW(Texture(0, 5), Fault);
}

} // namespace
} // namespace fm
