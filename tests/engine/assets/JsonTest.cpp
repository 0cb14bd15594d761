/*
 * Covers the JSON layer from raw text up to typed structs. The first tests use only Json::parse
 * and dump; the later ones send Pocket and CarryRecord through toJson and fromJson, which work
 * from their FIELDS lists. Bad input surfaces in one of two ways: as a thrown DataError, or as
 * entries in a DataReport when the caller passes one.
 */
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// The dump is compared with the source text itself, so each case is already in the writer's own
// form, without spaces. The integer case holds the largest and smallest signed 64-bit values and
// the largest unsigned one, which a detour through double would round.
TEST(Json, TextSurvivesAParseAndDumpUnchanged) {
    const char* cases[] = {
        R"({"a":1,"b":[true,false,null],"c":{"z":"x","a":-3}})", // key order kept, not sorted
        R"([2.5,0.1,1e+30,-0.0,3.0])",
        R"(["tab\there","quote\"","back\\slash","line\nbreak"])",
        R"([9223372036854775807,18446744073709551615,-9223372036854775808])",
        R"({})",
        R"([])",
    };
    for (const char* text : cases) EXPECT_EQ(Json::parse(text, "case").dump(), text) << text;
}

TEST(Json, FloatsAreWrittenShortestAndReadBackAsFloats) {
    EXPECT_EQ(Json(2.5f).dump(), "2.5");
    // 0.1f widened to double is 0.100000001490116..., so the writer has to find the shortest
    // digits that still give the same float.
    EXPECT_EQ(Json(0.1f).dump(), "0.1");
    EXPECT_EQ(Json(3.0f).dump(), "3.0");
    // The ".0" is what keeps a whole float from coming back as an integer.
    EXPECT_EQ(Json::parse(Json(3.0f).dump(), "f").kind(), Json::Kind::Float);
    EXPECT_EQ(static_cast<float>(Json::parse(Json(0.1f).dump(), "f").asNumber()), 0.1f);
    EXPECT_EQ(Json::parse(R"("\u00e9\ud83d\ude00")", "u").asString(), "\xc3\xa9\xf0\x9f\x98\x80");
}

TEST(Json, ParseErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": }", 3, "unexpected character '}'"},
        {"{\n\"a\": 1\n\"b\": 2}", 3, "expected '}'"},
        {"[1,\n2,\n", 3, "ended"},
        {"{\"a\":1,\n\"a\":2}", 2, "appears twice"},
        {"\"open", 1, "not closed"},
        {"[1] 2", 1, "after the end"},
        {"[01x]", 1, "expected ']'"},
    };
    for (auto& c : cases) {
        try {
            Json::parse(c.text, "items/tools.json");
            // Reached only when parse returns, which would otherwise let a case pass without a
            // check.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, "items/tools.json");
            EXPECT_EQ(e.line, c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Json::parse(std::string(500, '['), "deep"), DataError);
}

// Serves as the nested struct, both as a list element and inside an optional.
struct Pocket {
    int item = -1;
    int amount = 0;
    FIELDS(item, amount)
};

// One member for each kind of field the mapping handles. The non-zero defaults matter: a stamp
// still at 7 shows that an absent member was left alone, not zeroed.
struct CarryRecord {
    std::string name = "box";
    float weight = 1.5f;
    std::uint64_t stamp = 7;
    glm::vec3 at{1, 2, 3};
    std::vector<Pocket> pockets;
    std::optional<Pocket> held;
    std::optional<std::vector<int>> marks;
    std::vector<std::uint8_t> photo;
    FIELDS(name, weight, stamp, at, pockets, held, marks, photo)
};

TEST(JsonFields, AbsentNullAndEmptyStayDistinct) {
    test::FaultWatch faults;
    CarryRecord full;
    full.pockets = {{3, 4}, {5, 6}};
    full.held = Pocket{9, 1};
    // Present but empty, which must not come back as an unset optional.
    full.marks = std::vector<int>{};
    full.photo = {0, 255, 7, 8, 9};
    full.stamp = 18446744073709551615ull;
    Json written = toJson(full);
    CarryRecord back;
    // Goes through text and back, so the writer and the parser are tested along with the field
    // mapping.
    fromJson(Json::parse(written.dump(), "save"), back, "save", "CarrySave");
    EXPECT_EQ(back.pockets.size(), 2u);
    EXPECT_EQ(back.pockets[1].amount, 6);
    ASSERT_TRUE(back.held);
    EXPECT_EQ(back.held->item, 9);
    ASSERT_TRUE(back.marks);
    EXPECT_TRUE(back.marks->empty());
    EXPECT_EQ(back.photo, full.photo);
    EXPECT_EQ(back.stamp, full.stamp);
    EXPECT_EQ(back.at, glm::vec3(1, 2, 3));

    // Absent members keep the defaults; null clears optionals and reads a text as empty.
    CarryRecord sparse;
    // Both optionals are filled first, so that null has something to clear.
    sparse.held = Pocket{};
    sparse.marks = std::vector<int>{1};
    fromJson(Json::parse(R"({"weight": 2, "name": null, "held": null, "marks": null})", "s"), sparse, "s", "r");
    EXPECT_EQ(sparse.weight, 2.0f);
    EXPECT_EQ(sparse.name, "");
    EXPECT_FALSE(sparse.held);
    EXPECT_FALSE(sparse.marks);
    EXPECT_EQ(sparse.stamp, 7u);
    // An unset optional is written as a null member, not left out.
    EXPECT_EQ(toJson(sparse).find("held")->kind(), Json::Kind::Null);
}

TEST(JsonFields, ProblemsNameFileLineAndEntryAndAreAllCollected) {
    Json data =
        Json::parse("{\n\"name\": 4,\n\"pockets\": [{\"item\": 1.5}],\n\"colour\": \"red\"\n}", "objects/box.json");
    DataReport report;
    CarryRecord r;
    // With a report, reading goes on past each problem. Here there are three: a number for a text,
    // 1.5 for an int, and a field that strict refuses to ignore.
    fromJson(data, r, "objects/box.json", "Box", {.strict = true, .report = &report});
    ASSERT_EQ(report.problems().size(), 3u);
    EXPECT_EQ(report.problems()[0].line, 2);
    // The path starts with the entry name passed in and grows by member and index, as in
    // Box.pockets[0].item.
    EXPECT_EQ(report.problems()[0].entry, "Box.name");
    EXPECT_EQ(report.problems()[1].entry, "Box.pockets[0].item");
    EXPECT_NE(report.problems()[2].message.find("unknown field 'colour'"), std::string::npos);
    EXPECT_EQ(report.problems()[2].line, 4);
    EXPECT_THROW(report.throwIfAny(), DataError);

    // Without a report the first problem throws; saves tolerate members they do not know.
    EXPECT_THROW(fromJson(data, r, "f", "e"), DataError);
    CarryRecord tolerant;
    fromJson(Json::parse(R"({"weight": 3, "extra": 1})", "old"), tolerant, "old", "e");
    EXPECT_EQ(tolerant.weight, 3.0f);
}

TEST(JsonFields, NumbersOutOfRangeAreRefused) {
    Pocket p;
    // Beyond the int maximum of 2147483647, so it must throw and not wrap.
    EXPECT_THROW(fromJson(Json::parse(R"({"item": 3000000000})", "f"), p, "f", "e"), DataError);
    EXPECT_THROW(fromJson(Json::parse(R"({"item": "3"})", "f"), p, "f", "e"), DataError);
    // A float with no fraction is accepted for an int, unlike the 1.5 in the test before.
    fromJson(Json::parse(R"({"item": 3.0})", "f"), p, "f", "e");
    EXPECT_EQ(p.item, 3);
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(base64Decode("abc", bytes));
    // Padding may stand only at the end.
    EXPECT_FALSE(base64Decode("ab=c", bytes));
    // Lengths 0 to 6 meet every remainder by 3, hence encodings with no, one and two padding
    // characters.
    for (std::size_t n = 0; n < 7; ++n) {
        std::vector<std::uint8_t> in(n, 0xA5), out;
        ASSERT_TRUE(base64Decode(base64Encode(in), out));
        EXPECT_EQ(out, in);
    }
}

} // namespace
} // namespace fm
