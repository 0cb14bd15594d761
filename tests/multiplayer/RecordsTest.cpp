// The wire form of the game's network records: byte counts that every peer must agree on, absent
// records and challenges, and round trips through the same encoders the calls use.
#include "engine/net/Wire.h"
#include "multiplayer/records/BoardRecords.h"
#include "multiplayer/records/MapRecords.h"
#include "multiplayer/records/TownRecords.h"
#include "multiplayer/records/WeatherData.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

template <class T> std::vector<std::uint8_t> bytesOf(const T& value) {
    WireWriter w;
    wireWrite(w, value);
    return w.take();
}

template <class T> T readBack(const std::vector<std::uint8_t>& bytes) {
    WireReader r(bytes);
    T value = wireRead<T>(r);
    EXPECT_TRUE(r.atEnd());
    return value;
}

TEST(NetworkRecords, SizesOnTheWire) {
    FaultWatch faults;
    HouseExterior emptyTexts;
    emptyTexts.wallColor = emptyTexts.roofColor = emptyTexts.houseColor = "";
    struct Case {
        const char* what;
        std::size_t bytes, expected;
    } cases[] = {
        {"absent exterior", bytesOf(std::optional<HouseExterior>{}).size(), 1},
        {"exterior with empty texts", bytesOf(emptyTexts).size(), 54},
        {"weather pattern", bytesOf(WeatherData{}).size(), 16},
        {"map marker", bytesOf(MapPoint{3, 4}).size(), 8},
        {"wind", bytesOf(WindDirection{}).size(), 8},
        {"item on top", bytesOf(ItemOnTop{}).size(), 33},
        {"sign with empty text", bytesOf(SignDetails{}).size(), 11},
        {"two markers in a list", bytesOf(std::vector<MapPoint>{{1, 2}, {3, 4}}).size(), 4 + 16},
    };
    for (const auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

TEST(NetworkRecords, WindIsTheLastEightBytesOfAPattern) {
    FaultWatch faults;
    WeatherData w;
    w.isRainy = true;
    w.windDirection = {-1, 7};
    auto bytes = bytesOf(w);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 1);    // present
    EXPECT_EQ(bytes[2], 1);    // rainy, second of the seven
    EXPECT_EQ(bytes[8], 0xff); // x = -1, little-endian
    EXPECT_EQ(bytes[12], 7);   // z
    EXPECT_EQ(readBack<WeatherData>(bytes), w);
}

TEST(NetworkRecords, PostsRoundTripWithAndWithoutChallenges) {
    FaultWatch faults;
    PostOnBoard plain;
    plain.postTextId = 12;
    plain.location = {400, 410};
    PostOnBoard hunt = plain;
    hunt.isHuntingTask = true;
    hunt.myHuntingChallenge = HuntingChallenge{{1, 2, 3}, 40, 390, 400};
    hunt.myPhotoChallenge = PhotoChallenge{{1.5f, 2.5f}, {9, 17}, 2, {5}, 3, 900};
    for (const PostOnBoard& post : {plain, hunt}) EXPECT_EQ(readBack<PostOnBoard>(bytesOf(post)), post);
    // An absent challenge is one false flag where its fields would be.
    EXPECT_EQ(bytesOf(hunt).size() - bytesOf(plain).size(),
              bytesOf(*hunt.myHuntingChallenge).size() - 1 + bytesOf(*hunt.myPhotoChallenge).size() - 1);
}

TEST(NetworkRecords, ANullRecordIsNeverReadAsADefaultOne) {
    FaultWatch faults;
    // A list whose middle entry is a null record (flag 0): the reader keeps only the records sent, so
    // a peer stores no empty sign at tile (0, 0).
    const SignDetails first{"Welcome", 12, 30}, last{"Mine", 40, 41};
    WireWriter signs;
    signs.i32(3);
    wireWrite(signs, first);
    signs.boolean(false);
    wireWrite(signs, last);
    EXPECT_EQ(readBack<std::vector<SignDetails>>(signs.take()), (std::vector<SignDetails>{first, last}));
    WireWriter items;
    items.i32(2);
    items.boolean(false);
    items.boolean(false);
    EXPECT_TRUE(readBack<std::vector<ItemOnTop>>(items.take()).empty());
    // Where a message needs the record itself, a null one refuses the message.
    const std::vector<std::uint8_t> null{0};
    EXPECT_THROW(readBack<PostOnBoard>(null), Fault);
    EXPECT_THROW(readBack<WeatherData>(null), Fault);
    EXPECT_THROW(readBack<SignDetails>(null), Fault);
    EXPECT_EQ(readBack<std::optional<HouseExterior>>(null), std::nullopt) << "where null is allowed it stays null";
}

TEST(NetworkRecords, ShortOrLyingMessagesAreRefused) {
    FaultWatch faults;
    auto exterior = bytesOf(HouseExterior{});
    exterior.pop_back();
    EXPECT_THROW(readBack<HouseExterior>(exterior), Fault);
    // A list that claims more entries than there are bytes left fails before anything is allocated.
    WireWriter lying;
    lying.i32(1'000'000);
    lying.i32(5);
    auto bytes = lying.take();
    WireReader r(bytes);
    EXPECT_THROW(wireRead<std::vector<ItemOnTop>>(r), Fault);
}

} // namespace
} // namespace fm::test
