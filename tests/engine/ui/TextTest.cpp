#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Text.h"

namespace fm {
namespace {

using UiText = test::UiFixture;

Text* label(test::UiFixture& f, Object* parent, glm::vec2 size, std::string text) {
    Object* o = Scene::current().create("label", parent);
    auto* r = o->add<UiRect>();
    r->sizeDelta = size;
    r->sync();
    auto* t = o->add<Text>();
    t->text = std::move(text);
    return t;
}

int quadsOf(Text& t) {
    DrawList list;
    t.draw(list, 1);
    return list.quadCount();
}

TEST_F(UiText, HasLatinCyrillicAndJapaneseLetters) {
    for (char32_t c : {U'a', U'Q', U'ж', U'Я', U'あ', U'漢', U'ー'}) EXPECT_TRUE(Fonts::hasGlyph(c)) << int(c);
    Glyph a = Fonts::glyph(U'a', 32, false), bold = Fonts::glyph(U'a', 32, true);
    EXPECT_GT(a.advance, 10);
    EXPECT_GE(bold.size.x, a.size.x);
    EXPECT_GT(Fonts::glyph(U'あ', 32, true).size.x, Fonts::glyph(U'あ', 32, false).size.x) << "thickened outline";
}

TEST_F(UiText, MeasuresWrapsAndShrinksToFit) {
    Text* t = label(*this, &root(), {200, 100}, "Good morning");
    float width = t->preferredWidth();
    EXPECT_GT(width, 100);
    t->text = "Good morning, island";
    EXPECT_GT(t->preferredWidth(), width);
    float regular = t->preferredWidth();
    t->bold = true;
    EXPECT_GT(t->preferredWidth(), regular);
    t->bold = false;
    EXPECT_EQ(t->layout().lineCount, 2);
    EXPECT_EQ(t->layout().glyphs[12].code, U'i') << "breaks between words";
    EXPECT_LT(t->layout().glyphs[12].min.x, 5);
    t->text = "one\ntwo\n<size=48>three</size>";
    EXPECT_EQ(t->layout().lineCount, 3);
    EXPECT_FALSE(t->layout().fits);

    t->autoSize = true;
    t->minSize = 8;
    t->maxSize = 40;
    EXPECT_LT(t->shownSize(), 24);
    EXPECT_GE(t->shownSize(), 8);
    EXPECT_TRUE(t->layout().fits);
    t->text = "hi";
    EXPECT_NEAR(t->shownSize(), 40, 0.2f);
}

TEST_F(UiText, ShrinkingToFitKeepsALongWordWhole) {
    // A box two lines high but too narrow for the word at full size: cutting the word into two lines
    // would fit the height, yet sizing to fit must shrink it whole onto one line instead.
    Text* t = label(*this, &root(), {100, 60}, "Textgeschwindigkeit");
    t->size = 22;
    const float fullWidth = t->preferredWidth();
    ASSERT_GT(fullWidth, 100);
    t->wrap = true;
    t->autoSize = true;
    t->minSize = 8;
    t->maxSize = 22;
    EXPECT_EQ(t->layout().lineCount, 1);
    EXPECT_LE(t->preferredWidth(), 100.01f);
    EXPECT_LT(t->shownSize(), 22 * 100 / fullWidth + 0.2f);
    // Words that have room to wrap still wrap at the full size.
    t->text = "Text speed";
    auto* r = t->object().get<UiRect>();
    r->sizeDelta = {fullWidth * 0.45f, 60};
    r->sync();
    EXPECT_EQ(t->layout().lineCount, 2);
    EXPECT_NEAR(t->shownSize(), 22, 0.2f);
    // A word that cannot fit even at the smallest size is still cut rather than overflowing.
    t->minSize = 21;
    t->text = "Textgeschwindigkeit";
    r->sizeDelta = {100, 60};
    r->sync();
    EXPECT_GT(t->layout().lineCount, 1);
    EXPECT_NEAR(t->shownSize(), 21, 0.01f);
}

TEST_F(UiText, JapaneseBreaksBetweenLettersButNeverBeforeAClosingMark) {
    Text* t = label(*this, &root(), {1000, 200}, "あいう");
    t->size = 20;
    const float letter = t->preferredWidth() / 3;
    // Room for three letters: a plain line breaks after the third, but the full stop that follows
    // it may not begin the next line, so the third letter goes down with it.
    auto* r = t->object().get<UiRect>();
    r->sizeDelta = {letter * 3.5f, 200};
    r->sync();
    t->wrap = true;
    t->text = "あいうえお";
    ASSERT_EQ(t->layout().lineCount, 2);
    EXPECT_EQ(t->layout().glyphs[3].code, U'え');
    EXPECT_LT(t->layout().glyphs[3].min.x, 5) << "a letter starts the second line";
    t->text = "あいう。え";
    ASSERT_EQ(t->layout().lineCount, 2);
    EXPECT_EQ(t->layout().glyphs[2].code, U'う');
    EXPECT_LT(t->layout().glyphs[2].min.x, 5) << "the letter before the stop moves down with it";
}

TEST_F(UiText, RevealsLettersWithoutLayingOutAgain) {
    Text* t = label(*this, &root(), {600, 100}, "<b>Fish</b> <sprite=11> x<color=coral>3</color>");
    EXPECT_EQ(t->parsedLength(), 9);
    const TextLayoutResult* before = &t->layout();
    int all = quadsOf(*t);
    EXPECT_EQ(all, 7); // four letters, a sprite, x and 3 (blanks draw nothing)
    t->maxVisible = 4;
    EXPECT_EQ(quadsOf(*t), 4);
    t->maxVisible = 0;
    EXPECT_EQ(quadsOf(*t), 0);
    EXPECT_EQ(&t->layout(), before);
    EXPECT_EQ(t->layout().glyphs.size(), 7u);
    EXPECT_EQ(t->layout().glyphs[4].sprite, 11);
}

TEST_F(UiText, JitterShakesLettersWithinItsReach) {
    Text* t = label(*this, &root(), {400, 100}, "Wow!");
    DrawList still, shaken;
    t->draw(still, 1);
    t->jitter = 3;
    t->draw(shaken, 1);
    float largest = 0;
    for (std::size_t i = 0; i < still.vertices().size(); ++i)
        largest = std::max(largest, glm::length(shaken.vertices()[i].position - still.vertices()[i].position));
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 3 * std::sqrt(2.0f) + 1e-3f);
}

TEST_F(UiText, CaretsStandBetweenLettersBlanksIncluded) {
    Text* t = label(*this, &root(), {400, 100}, "ab \ncd");
    const auto& c = t->layout().carets;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_FLOAT_EQ(c[0].x, 0);
    EXPECT_GT(c[2].x, c[1].x);
    EXPECT_GT(c[3].x, c[2].x) << "after the blank";
    EXPECT_FLOAT_EQ(c[4].x, 0) << "the second line starts at the left";
    EXPECT_LT(c[4].y, c[0].y);
    EXPECT_GT(c[6].x, c[5].x);
}

TEST_F(UiText, AlignmentPlacesLinesInTheBox) {
    Text* t = label(*this, &root(), {400, 100}, "Tide");
    float w = t->preferredWidth();
    auto leftOf = [&] { return t->layout().glyphs.front().min.x; };
    float left = leftOf();
    t->align = TextAlign::Right;
    EXPECT_NEAR(leftOf() - left, 400 - w, 1.0f);
    t->align = TextAlign::Center;
    EXPECT_NEAR(leftOf() - left, (400 - w) / 2, 1.0f);
}

/// The rectangle a quad covers in the atlas, as (min, max) over its corners' uvs.
std::pair<glm::vec2, glm::vec2> uvRectOf(const DrawList& list, int quad) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int v = quad * 6; v < quad * 6 + 6; ++v) {
        lo = glm::min(lo, list.vertices()[v].uv);
        hi = glm::max(hi, list.vertices()[v].uv);
    }
    return {lo, hi};
}

TEST_F(UiText, AFrameThatOverfillsTheAtlasStillDrawsEveryLetterFromItsOwnTexels) {
    // Bold labels drawn first, then more large Japanese letters than one atlas holds: the atlas
    // fills part-way through the frame. Every letter in the finished picture, the early bold ones
    // above all, must point at the texels where its glyph now lives.
    int edgeBefore = Fonts::atlasSize();
    std::vector<Text*> texts;
    texts.push_back(label(*this, &root(), {1200, 80}, "Journal Options"));
    texts.back()->bold = true;
    texts.back()->size = 37;
    char32_t code = U'\u4e00';
    for (int row = 0; row < 8; ++row) {
        std::u32string kanji;
        for (int k = 0; k < 9; ++k) kanji += code++;
        std::string utf8;
        for (char32_t c : kanji) {
            utf8 += char(0xe0 | (c >> 12));
            utf8 += char(0x80 | ((c >> 6) & 0x3f));
            utf8 += char(0x80 | (c & 0x3f));
        }
        texts.push_back(label(*this, &root(), {2400, 260}, utf8));
        texts.back()->size = 197;
        texts.back()->bold = row % 2 == 1;
    }
    DrawList list;
    Painter::paintAll(list);

    int quad = 0;
    int checked = 0;
    for (Text* t : texts)
        for (const PlacedGlyph& g : t->layout().glyphs) {
            Glyph now = Fonts::glyph(g.code, g.pixelSize, g.bold);
            if (now.size.x <= 0) continue;
            ASSERT_LT(quad, list.quadCount());
            auto [lo, hi] = uvRectOf(list, quad++);
            EXPECT_NEAR(lo.x, now.uvMin.x, 1e-6f) << "letter " << int(g.code);
            EXPECT_NEAR(lo.y, now.uvMin.y, 1e-6f) << "letter " << int(g.code);
            EXPECT_NEAR(hi.x, now.uvMax.x, 1e-6f) << "letter " << int(g.code);
            EXPECT_NEAR(hi.y, now.uvMax.y, 1e-6f) << "letter " << int(g.code);
            ++checked;
        }
    EXPECT_EQ(quad, list.quadCount());
    EXPECT_GT(checked, 80);
    EXPECT_GT(Fonts::atlasSize(), edgeBefore) << "one frame's letters needed more than one atlas";

    // The bold labels' texels are really there.
    const auto& pixels = Fonts::atlasPixels();
    Glyph j = Fonts::glyph(U'J', texts.front()->layout().glyphs.front().pixelSize, true);
    int edge = Fonts::atlasSize(), x0 = int(j.uvMin.x * edge), y0 = int(j.uvMin.y * edge);
    int lit = 0;
    for (int y = y0; y < int(j.uvMax.y * edge); ++y)
        for (int x = x0; x < int(j.uvMax.x * edge); ++x) lit += pixels[std::size_t(y) * edge + x] > 128;
    EXPECT_GT(lit, 20);
}

TEST(UiFonts, AMissingFontStopsTheGameWithOneClearMessage) {
    Fonts::unload();
    Fonts::setSearchFolders({"/nonexistent"}, false);
    EngineConfig config;
    config.drawing = false;
    EXPECT_FALSE(Engine::init(config));
    EXPECT_NE(Fonts::error().find("Quicksand"), std::string::npos) << Fonts::error();
    Fonts::setSearchFolders({});
    EXPECT_TRUE(Fonts::load());
}

} // namespace
} // namespace fm
