/*
 * Checks the ways state reaches the disk and comes back: packed binary records, plain files,
 * preferences, keyed JSON files and background writes. One filled LevelSave goes out by the binary
 * and the JSON route, and expectSame compares what returns. Preferences and KeyValueFile keep
 * their state behind static calls, where it outlasts a single test, so the fixture points the
 * platform at a temporary folder and drops that state before and after. A check meant to see the
 * disk and not memory reloads or forgets first.
 */
#include "engine/platform/Platform.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/storage/Preferences.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

struct Slot {
    int item = -1;
    int stack = 0;
    FIELDS(item, stack)
};

// The binary record follows the order in FIELDS without gaps: level fills bytes 0 to 3, seed 4 to
// 7, big 8 to 15, height 16 to 19, exact 20 to 27 and inside 28, so the length of owner starts at
// 29. Reordering the list moves the offsets that the binary tests count on.
struct LevelSave {
    std::int32_t level = 0;
    std::uint32_t seed = 0;
    std::int64_t big = 0;
    float height = 0;
    double exact = 0;
    bool inside = false;
    std::string owner = "nobody";
    std::vector<std::uint8_t> picture;
    std::vector<Slot> slots;
    std::optional<Slot> hand;
    std::optional<std::vector<int>> gates;
    std::array<int, 3> corner{};
    FIELDS(level, seed, big, height, exact, inside, owner, picture, slots, hand, gates, corner)
};

// These values expose a narrow or lossy path: the seed is above the signed 32-bit maximum, big is
// -2^40 and needs more than 32 bits, and 0.1 has no finite binary form, so a shortened decimal
// could come back different.
LevelSave sample() {
    LevelSave s;
    s.level = -2;
    s.seed = 0xDEADBEEF;
    s.big = -(1ll << 40);
    s.height = 2.5f;
    s.exact = 0.1;
    s.inside = true;
    s.owner = "Mara";
    s.picture = {1, 2, 3};
    s.slots = {{4, 10}, {-1, 0}};
    s.hand = Slot{7, 1};
    // Present but empty, which must not come back as absent.
    s.gates = std::vector<int>{};
    s.corner = {1, 2, 3};
    return s;
}

// If the slot counts differ, ASSERT_EQ leaves this function before slots[0] is read; both sides
// need at least one slot. For hand and gates only presence is compared.
void expectSame(const LevelSave& a, const LevelSave& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.exact, b.exact);
    EXPECT_EQ(a.inside, b.inside);
    EXPECT_EQ(a.owner, b.owner);
    EXPECT_EQ(a.picture, b.picture);
    ASSERT_EQ(a.slots.size(), b.slots.size());
    EXPECT_EQ(a.slots[0].stack, b.slots[0].stack);
    EXPECT_EQ(a.hand.has_value(), b.hand.has_value());
    EXPECT_EQ(a.gates.has_value(), b.gates.has_value());
    EXPECT_EQ(a.corner, b.corner);
}

class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        // Set first, so that what is loaded after it comes from the temporary folder.
        Platform::setPersistentFolder(home.path());
        Preferences::reload();
        KeyValueFile::forgetAll();
    }
    // Runs while home still exists, since members are destroyed after TearDown.
    void TearDown() override {
        Preferences::reload();
        KeyValueFile::forgetAll();
    }
    test::TempFolder home;
    test::FaultWatch faults;
};

TEST_F(Storage, BinaryRecordsRoundTripLittleEndian) {
    LevelSave s = sample();
    auto bytes = toBinary(s);
    // level = -2 as four little-endian bytes, then the seed.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE}));
    LevelSave back;
    fromBinary(bytes, back, "level.dat");
    expectSame(s, back);

    LevelSave none;
    none.hand.reset();
    none.gates.reset();
    // Starts with hand and gates filled, so reading absent values has to clear them, not merely
    // skip them.
    LevelSave readNone = sample();
    fromBinary(toBinary(none), readNone, "none");
    EXPECT_FALSE(readNone.hand);
    EXPECT_FALSE(readNone.gates);

    saveBinary("Slot0/level.dat", s);
    LevelSave fromFile;
    loadBinary("Slot0/level.dat", fromFile);
    expectSame(s, fromFile);
}

TEST_F(Storage, DamagedBinaryRecordsThrowWithoutOverreading) {
    auto bytes = toBinary(sample());
    // Takes all the strict prefixes, from no bytes to one short of the whole, so the cut falls
    // inside numbers, lengths and list elements alike.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        LevelSave r;
        std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(fromBinary(shorter, r, "cut"), DataError) << "cut at " << cut;
    }
    // A huge length is refused before anything is allocated.
    std::vector<std::uint8_t> lie(bytes.begin(), bytes.begin() + 4 + 4 + 8 + 4 + 8 + 1);
    // The 29 bytes kept end after inside, so these four are read as the length of owner:
    // little-endian 0x7FFFFFF0, about two billion, with no bytes behind it.
    for (auto b : {0xF0, 0xFF, 0xFF, 0x7F}) lie.push_back(static_cast<std::uint8_t>(b));
    LevelSave r;
    try {
        fromBinary(lie, r, "Slot1/MapSave.dat");
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "Slot1/MapSave.dat");
        EXPECT_NE(std::string(e.what()).find("does not fit"), std::string::npos);
    }
    // A byte left over after a complete record is an error too.
    bytes.push_back(0);
    EXPECT_THROW(fromBinary(bytes, r, "trailing"), DataError);
}

TEST_F(Storage, FilesAreWrittenWholeAndFoldersManaged) {
    // Neither a nor b exists yet; the first write has to create them.
    std::string file = home.file("a/b/c.txt");
    files::writeText(file, "first");
    files::writeText(file, "second");
    EXPECT_EQ(files::readText(file), "second");
    EXPECT_EQ(files::list(home.file("a/b")), std::vector<std::string>{"c.txt"}) << "no temporary file stays behind";

    files::copy(file, home.file("copy/c.txt"));
    EXPECT_EQ(files::readText(home.file("copy/c.txt")), "second");
    EXPECT_TRUE(files::remove(home.file("copy/c.txt")));
    EXPECT_FALSE(files::remove(home.file("copy/c.txt")));
    files::makeFolder(home.file("x/y/z"));
    EXPECT_TRUE(files::isFolder(home.file("x/y/z")));
    files::removeAll(home.file("a"));
    EXPECT_FALSE(files::exists(file));
    // Removing a missing folder is no error; a throw here would fail the test.
    files::removeAll(home.file("not-there"));

    try {
        files::readBytes(home.file("missing.dat"));
        ADD_FAILURE();
    } catch (const StorageError& e) {
        EXPECT_EQ(e.path, home.file("missing.dat"));
    }
    EXPECT_THROW(files::writeText(home.file("x/y/z"), "a folder is in the way"), StorageError);
}

TEST_F(Storage, PreferencesKeepKindsAndSurviveAReload) {
    EXPECT_FALSE(Preferences::has("viewDistance"));
    EXPECT_EQ(Preferences::getInt("viewDistance", 4), 4);
    Preferences::setInt("viewDistance", 6);
    Preferences::setFloat("volume", 3.0f);
    Preferences::setString("ControlOverrides", "{\"jump\":\"<Keyboard>/j\"}");
    Preferences::flush();
    Preferences::reload();
    EXPECT_EQ(Preferences::getInt("viewDistance"), 6);
    EXPECT_EQ(Preferences::getFloat("volume"), 3.0f);
    EXPECT_EQ(Preferences::getString("ControlOverrides"), "{\"jump\":\"<Keyboard>/j\"}");
    // The value is 3.0, so its kind has to survive the file even though the number is whole.
    EXPECT_EQ(Preferences::getInt("volume", -1), -1) << "a float read as an int gives the default";
    EXPECT_EQ(Preferences::getFloat("viewDistance", -1), -1);

    Preferences::remove("volume");
    EXPECT_FALSE(Preferences::has("volume"));
    // Nothing was flushed since the removal, so the file still holds volume.
    Preferences::reload();
    EXPECT_TRUE(Preferences::has("volume")) << "changes stay in memory until flushed";
    Preferences::removeAll();
    Preferences::flush();
    Preferences::reload();
    EXPECT_FALSE(Preferences::has("viewDistance"));

    files::writeText(Preferences::path(), "{ broken");
    Preferences::reload();
    EXPECT_EQ(Preferences::getInt("viewDistance", 5), 5) << "a damaged file falls back to defaults";
}

TEST_F(Storage, KeyValueFilesLoadByFieldIntoDefaults) {
    KeyValueFile& player = KeyValueFile::open("Slot0/Player.json");
    EXPECT_FALSE(player.fileExists());
    player.save("LevelSave", sample());
    player.saveJson("DateSave", Json::parse(R"({"day": 3})", "t"));
    player.commit();
    // Drops the cached copy, so the next open has to read the file; player is not used after this.
    KeyValueFile::forgetAll();

    KeyValueFile& again = KeyValueFile::open("Slot0/Player.json");
    EXPECT_TRUE(again.fileExists());
    // Keys keep the order they were saved in, not alphabetical order.
    EXPECT_EQ(again.keys(), (std::vector<std::string>{"LevelSave", "DateSave"}));
    LevelSave level;
    ASSERT_TRUE(again.load("LevelSave", level));
    expectSame(level, sample());
    struct DateSave {
        int day = 1, week = 2;
        FIELDS(day, week)
    };
    DateSave date = again.loadOr<DateSave>("DateSave");
    EXPECT_EQ(date.day, 3);
    EXPECT_EQ(date.week, 2) << "a field the file lacks keeps its default";
    EXPECT_FALSE(again.load("Missing", date));
    EXPECT_EQ(&again, &KeyValueFile::open(home.file("Slot0/Player.json"))) << "one cached copy per file";
}

TEST_F(Storage, KeyValueBackupRestoreAndFaultsPerFileAndRecord) {
    KeyValueFile& file = KeyValueFile::open("Container.json");
    file.save("chest0", Slot{1, 2});
    file.commit();
    EXPECT_TRUE(file.backup());
    file.save("chest0", Slot{9, 9});
    file.commit();
    // The restore shows through the reference already held: the slot goes from {9, 9} back to the
    // {1, 2} committed before the backup.
    EXPECT_TRUE(file.restore());
    EXPECT_EQ(file.loadOr<Slot>("chest0").item, 1);

    // Valid JSON with text where an int is wanted, so it fails on load and not on saving.
    file.saveJson("bad", Json::parse(R"({"item": "seven"})", "t"));
    Slot s;
    EXPECT_THROW(file.load("bad", s), DataError) << "one damaged record";
    EXPECT_EQ(file.loadOr<Slot>("chest0").stack, 2) << "does not stop the others";

    files::writeText(home.file("Broken.json"), "{\"a\": [1,");
    EXPECT_THROW(KeyValueFile::open("Broken.json"), DataError);
    EXPECT_THROW(KeyValueFile::open("Broken.json"), DataError) << "a failed file is not cached";
    EXPECT_NO_THROW(KeyValueFile::open("Container.json"));
}

} // namespace
} // namespace fm

namespace fm {
namespace {

TEST(BackgroundWrites, KeepTheirOrderAndReadBackBeforeTheyLand) {
    test::FaultWatch faults;
    test::TempFolder home;
    Platform::setPersistentFolder(home.path());
    KeyValueFile::forgetAll();
    std::string file = home.file("Slot3/Player.json");
    for (int day = 1; day <= 20; ++day) {
        KeyValueFile& save = KeyValueFile::open("Slot3/Player.json");
        save.saveJson("DateSave", Json::parse(fmt::format("{{\"day\": {}}}", day), "t"));
        save.commitInBackground();
        // Without this the open below would return the cached copy and not test the pending write.
        KeyValueFile::forget("Slot3/Player.json");
        // Opened again at once, the file reads as the last write asked for, landed or not.
        EXPECT_EQ(KeyValueFile::open("Slot3/Player.json").json("DateSave")->find("day")->asInt(), day);
        KeyValueFile::forget("Slot3/Player.json");
    }
    EXPECT_TRUE(files::finishWrites().empty());
    // Twenty writes to one path must end with the last one asked for.
    EXPECT_EQ(files::readText(file), "{\"DateSave\":{\"day\":20}}");
    EXPECT_EQ(files::list(home.file("Slot3")), std::vector<std::string>{"Player.json"});

    files::makeFolder(home.file("blocked/Player.json"));
    // A folder holds the target name, so the write cannot land; the failure comes back as a
    // message from finishWrites, not as an exception here.
    files::writeInBackground(home.file("blocked/Player.json"), {1, 2});
    auto failed = files::finishWrites();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("blocked/Player.json"), std::string::npos);
    KeyValueFile::forgetAll();
}

} // namespace
} // namespace fm
