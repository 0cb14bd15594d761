/*
 * Checks how markup becomes a run of styled characters and how numbers are turned into label text
 * and back. describe folds the parser's result into a short string, so a whole parse can be
 * compared with one expected literal in a table. The number formats share global separators, which
 * a test that changes them has to put back.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Format.h"
#include "engine/ui/Palette.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

/// Compact description of parsed text: each character, with '*' after bold ones, '#' after coloured,
/// '^' after resized ones, and sprites as [N].
std::string describe(std::string_view markup) {
    std::string out;
    for (auto& c : RichText::parse(markup)) {
        // A sprite takes the place of a character, so it is written as its number and skips the
        // style marks.
        if (c.sprite >= 0) {
            out += "[" + std::to_string(c.sprite) + "]";
            continue;
        }
        appendUtf8(out, c.code);
        if (c.bold) out += '*';
        // An alpha of 0 stands for no colour set by a tag.
        if (c.color.w > 0) out += '#';
        // A tag may give a size or a percentage; size=150% shows up as scale, not size.
        if (c.size > 0 || c.scale != 1) out += '^';
    }
    return out;
}

TEST(RichText, ParsesTagsAndToleratesBrokenMarkup) {
    // Marks come in the fixed order *, #, ^ after the character, whatever the nesting of the tags.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a<b>b</b>c", "ab*c"},
        {"<color=red>r</color>x", "r#x"},
        {"<color=#2a9694>t</color>", "t#"},
        {"<color=\"teal\">t", "t#"},
        {"<size=8>s</size>n", "s^n"},
        {"<size=150%>s", "s^"},
        {"pay <sprite=11> now", "pay [11] now"},
        {"tab\tnew\nline", "tab\tnew\nline"},
        // Unclosed tags run to the end; stray closers vanish.
        {"<b>bold", "b*o*l*d*"},
        {"x</b></color></size>y", "xy"},
        // Mis-nested: each closer ends the latest of its own kind.
        {"<b><color=red>a</b>b</color>c", "a*#b#c"},
        // Unknown tags and bad values print as written.
        {"hello <name>!", "hello <name>!"},
        {"<color=nonsense>x", "<color=nonsense>x"},
        {"<sprite=x>", "<sprite=x>"},
        {"a < b > c", "a < b > c"},
        {"<b", "<b"},
        {"<<b>x", "<x*"},
        {"Привет <b>мир</b>", "Привет м*и*р*"},
        {"こんにちは", "こんにちは"},
    };
    for (auto [markup, expected] : cases) EXPECT_EQ(describe(markup), expected) << markup;
}

TEST(RichText, CountsParsedCharactersAndReadsColours) {
    // Two letters, the sprite and the newline make four; tags count for nothing.
    EXPECT_EQ(RichText::parsedLength("<b>ab</b><sprite=3>\n"), 4);
    EXPECT_EQ(RichText::parsedLength("Привет"), 6);
    EXPECT_EQ(RichText::plain("<color=teal>hi</color> <name>"), "hi <name>");
    // The last hex pair is alpha: 80 is 128 of 255.
    EXPECT_EQ(RichText::parse("<color=#ff000080>x")[0].color, glm::vec4(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(*palette::parse("TEAL"), palette::teal);
    EXPECT_FALSE(palette::parse("#12345"));
    EXPECT_FALSE(RichText::parse("<b>x", false)[0].bold);
}

TEST(Format, NumbersForLabels) {
    EXPECT_EQ(format::grouped(0), "0");
    EXPECT_EQ(format::grouped(999), "999");
    EXPECT_EQ(format::grouped(1000), "1,000");
    EXPECT_EQ(format::grouped(-1234567), "-1,234,567");
    // The magnitude is one more than the largest int64, so simply negating the value would
    // overflow.
    EXPECT_EQ(format::grouped(INT64_MIN), "-9,223,372,036,854,775,808");
    EXPECT_EQ(format::shortest(2.5f), "2.5");
    EXPECT_EQ(format::shortest(3.0f), "3");
    // As a double, 0.1f is about 0.10000000149, so the digits have to be chosen for float
    // precision.
    EXPECT_EQ(format::shortest(0.1f), "0.1");
    EXPECT_EQ(format::decimals(2.456, 1), "2.5");
    EXPECT_EQ(format::decimals(2, 2), "2.00");
    EXPECT_EQ(format::padded(7, 3), "007");
    EXPECT_EQ(format::padded(12, 2), "12");
    EXPECT_EQ(format::parseInt(" 1,234 "), 1234);
    EXPECT_EQ(format::parseInt("-17"), -17);
    EXPECT_EQ(format::parseInt("+5"), 5);
    // Out of range, trailing letters and empty text give no value, not a partial or clamped
    // number.
    EXPECT_FALSE(format::parseInt("99999999999"));
    EXPECT_FALSE(format::parseInt("12a"));
    EXPECT_FALSE(format::parseInt(""));
    EXPECT_EQ(format::parseFloat("2.5"), 2.5f);
    EXPECT_FALSE(format::parseFloat("1e99"));
    // The first separator groups digits, the second marks decimals; parsing follows them as well
    // as printing.
    format::setSeparators('.', ',');
    EXPECT_EQ(format::grouped(1234567), "1.234.567");
    EXPECT_EQ(format::shortest(2.5f), "2,5");
    EXPECT_EQ(format::parseFloat("2,5"), 2.5f);
    // Restored for tests that run later in the same process. The checks above are EXPECTs, which
    // carry on after a failure, so this is still reached.
    format::setSeparators(',', '.');
}

} // namespace
} // namespace fm
