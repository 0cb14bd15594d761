/*
 * Pins the byte layout of the wire format and checks that what is written reads back equal. Small
 * records declare their members through FIELDS, and encode and decode run them through a writer
 * and a reader, with decode also demanding that no bytes are left over. Some tests compare exact
 * bytes or sizes, since two ends that agree with each other could still both have drifted from the
 * format. Others build damaged or unusual messages by hand and expect a Fault, or a list without
 * its absent entries.
 */
#include "engine/net/Wire.h"

#include "engine/core/Fault.h"

#include <gtest/gtest.h>

#include <optional>

namespace fm {
namespace {

// The order in FIELDS is the order on the wire. As a plain record it is led by a flag byte, so an
// empty one takes 1 + 2 + 8 = 11 bytes.
struct Sign {
    std::string says;
    std::int32_t x = 0, y = 0;
    FIELDS(says, x, y)
    bool operator==(const Sign&) const = default;
};

// Mixes an optional record, an optional list and a list of records. The list of replies comes
// last, which a test below relies on to swap it for another.
struct Post {
    std::int32_t id = 0;
    bool read = false;
    std::optional<Sign> sign;
    std::optional<std::vector<std::int32_t>> location;
    std::vector<Sign> replies;
    FIELDS(id, read, sign, location, replies)
    bool operator==(const Post&) const = default;
};

/// Value records: no flag of their own, even nested in a flagged one.
struct Wind {
    std::int32_t x = 0, z = 0;
    // Drops the flag byte, leaving just the two ints: 8 bytes. Such a record has no way of its own
    // to say it is absent.
    static constexpr bool valueRecord = true;
    FIELDS(x, z)
    bool operator==(const Wind&) const = default;
};
struct Weather {
    bool rainy = false, foggy = false;
    Wind wind;
    FIELDS(rainy, foggy, wind)
    bool operator==(const Weather&) const = default;
};

template <class T> std::vector<std::uint8_t> encode(const T& v) {
    WireWriter w;
    wireWrite(w, v);
    return w.take();
}
// The check for left-over bytes catches a reader that takes less than the writer wrote, even when
// the value looks right.
template <class T> T decode(const std::vector<std::uint8_t>& bytes) {
    WireReader r(bytes);
    T v = wireRead<T>(r);
    EXPECT_TRUE(r.atEnd()) << "bytes left over";
    return v;
}

TEST(Wire, PrimitivesAreLittleEndianWithTheirPrefixes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes, expected;
    };
    // Texts carry a two-byte prefix and byte arrays a four-byte one, both holding the length plus
    // one: "ab" gives 3. Other lists carry their plain count, with -1 for an absent list, so an
    // empty list is four zero bytes and an absent one four 0xff.
    const Case cases[] = {
        {"int", encode(std::int32_t{-2}), {0xfe, 0xff, 0xff, 0xff}},
        {"uint", encode(std::uint32_t{0x01020304}), {4, 3, 2, 1}},
        {"bool", encode(true), {1}},
        {"float", encode(1.0f), {0, 0, 0x80, 0x3f}},
        {"empty text", encode(std::string()), {1, 0}},
        {"text", encode(std::string("ab")), {3, 0, 'a', 'b'}},
        {"bytes", encode(std::vector<std::uint8_t>{9, 8}), {3, 0, 0, 0, 9, 8}},
        {"empty list", encode(std::vector<std::int32_t>{}), {0, 0, 0, 0}},
        {"absent list", encode(std::optional<std::vector<std::int32_t>>{}), {0xff, 0xff, 0xff, 0xff}},
        {"absent record", encode(std::optional<Sign>{}), {0}},
        {"vec2", encode(glm::vec2(1, 0)), {0, 0, 0x80, 0x3f, 0, 0, 0, 0}},
    };
    for (auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
    EXPECT_EQ(encode(glm::vec3(1, 2, 3)).size(), 12u);
    EXPECT_EQ(encode(glm::quat(1, 0, 0, 0)).size(), 16u);
    EXPECT_EQ(encode(std::uint64_t{1}).size(), 8u);
}

TEST(Wire, ValuesRoundTripAndAbsentDiffersFromEmpty) {
    Post full{7, true, Sign{"hello", 3, -4}, std::vector<std::int32_t>{1, 2, 3}, {Sign{"a", 1, 2}, Sign{}}};
    EXPECT_EQ(decode<Post>(encode(full)), full);

    Post sparse{1, false, std::nullopt, std::nullopt, {}};
    Post emptyList = sparse;
    emptyList.location = std::vector<std::int32_t>{};
    // The difference is in the list's count, 0 against -1, and must survive decoding too.
    EXPECT_NE(encode(sparse), encode(emptyList));
    EXPECT_FALSE(decode<Post>(encode(sparse)).location.has_value());
    EXPECT_TRUE(decode<Post>(encode(emptyList)).location.has_value());
    EXPECT_FALSE(decode<Post>(encode(sparse)).sign.has_value());

    using MaybeText = std::optional<std::string>;
    // Because the prefix is the length plus one, 0 is free to mean no text and 1 means an empty
    // text.
    EXPECT_EQ(encode(MaybeText{}), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(encode(MaybeText{""}), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_FALSE(decode<MaybeText>(encode(MaybeText{})).has_value());
    EXPECT_EQ(decode<MaybeText>(encode(MaybeText{""})), MaybeText{""});

    // The standard library packs this kind of vector into bits and hands out proxies for its
    // elements, yet the wire holds one byte for each.
    std::vector<bool> water{true, false, true};
    EXPECT_EQ(encode(water), (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(decode<std::vector<bool>>(encode(water)), water);

    glm::quat q(0.5f, 0.5f, -0.5f, 0.5f);
    EXPECT_EQ(decode<glm::quat>(encode(q)), q);
    // The accented letter takes more than one byte in UTF-8, so a length counted in letters would
    // cut the text short.
    EXPECT_EQ(decode<std::string>(encode(std::string("naïve"))), "naïve");
}

TEST(Wire, ANullRecordInAListIsNoEntry) {
    // A list of three replies whose middle one is flagged absent, nested in a post and on its own.
    const Sign a{"first", 1, 2}, b{"last", 3, 4};
    // An int of 3 has the same bytes as a list's count.
    std::vector<std::uint8_t> list = encode(std::int32_t{3});
    // The middle piece is a lone zero flag, an absent record with no fields after it.
    for (const auto& piece : {encode(a), std::vector<std::uint8_t>{0}, encode(b)})
        list.insert(list.end(), piece.begin(), piece.end());
    std::vector<std::uint8_t> post = encode(Post{5, true, std::nullopt, std::nullopt, {}});
    post.resize(post.size() - 4); // the empty list's count, replaced by the list above
    post.insert(post.end(), list.begin(), list.end());
    // The count says three but two come out: the absent one is skipped, not turned into a default
    // Sign, and the reader still lands exactly on the end.
    EXPECT_EQ(decode<Post>(post).replies, (std::vector<Sign>{a, b}));
    EXPECT_EQ(decode<std::vector<Sign>>(list), (std::vector<Sign>{a, b}));
}

TEST(Wire, RecordsHaveOneFlagByteThenTheirFields) {
    // Flag, then a text prefix (empty text), then two ints.
    EXPECT_EQ(encode(Sign{}).size(), 1u + 2u + 8u);
    EXPECT_EQ(encode(std::optional<Sign>{}).size(), 1u);
    EXPECT_EQ(encode(Wind{3, -1}).size(), 8u);
    // A count and two flagless records: 4 + 2 * 8 = 20 bytes.
    EXPECT_EQ(encode(std::vector<Wind>{{1, 2}, {3, 4}}).size(), 4u + 16u);
    Weather w{true, false, {5, 6}};
    // One flag for the outer record, two bools, then the nested ints with no flag between.
    EXPECT_EQ(encode(w).size(), 1u + 2u + 8u);
    EXPECT_EQ(decode<Weather>(encode(w)), w);
}

TEST(Wire, BadInputThrowsBeforeAllocating) {
    using Read = void (*)(WireReader&);
    // Lambdas that capture nothing convert to plain function pointers, so they fit in the table
    // below.
    Read ints = [](WireReader& r) { wireRead<std::vector<std::int32_t>>(r); };
    Read text = [](WireReader& r) { wireRead<std::string>(r); };
    Read sign = [](WireReader& r) { wireRead<Sign>(r); };
    auto cutSign = encode(Sign{"a long sign text", 1, 2});
    // Takes off the whole of y and one byte of x, so flag and text still read well and the failure
    // comes among the ints.
    cutSign.resize(cutSign.size() - 5);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Read read;
    };
    // The large count is 0x7fffffff with two bytes behind it, which must be refused from the bytes
    // that remain, before room is made for the elements. The text prefix 0x10 announces 15 bytes
    // where one is left.
    const Case cases[] = {
        {"short int", {1, 2, 3}, [](WireReader& r) { r.i32(); }},
        {"list count beyond the message", {0xff, 0xff, 0xff, 0x7f, 1, 2}, ints},
        {"list of one with no element", {1, 0, 0, 0}, ints},
        {"text longer than the message", {0x10, 0x00, 'a'}, text},
        {"flag that is neither 0 nor 1", {2}, [](WireReader& r) { r.boolean(); }},
        {"record cut midway", cutSign, sign},
    };
    for (auto& c : cases) {
        WireReader r(c.bytes);
        EXPECT_THROW(c.read(r), Fault) << c.what;
    }
}

TEST(Wire, TextsAtTheLimitCannotBeWritten) {
    WireWriter w;
    EXPECT_NO_THROW(w.text(std::string(net::kMaxTextBytes - 1, 'x')));
    // The limit itself is already too long: the longest text that can be written is one byte
    // shorter.
    EXPECT_THROW(w.text(std::string(net::kMaxTextBytes, 'x')), Fault);
}

} // namespace
} // namespace fm
