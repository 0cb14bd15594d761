/*
 * Checks how photo files are named, which names may reach the disk, and whether a picture survives
 * being written and read back. A name that is not plain gets an empty path, and loading, reading
 * bytes and writing all refuse it. Writing queues the picture for a worker, so finishWrites has to
 * run before a test looks at the file itself, while load already sees a queued picture. The tests
 * that touch the disk each use a temporary folder as the save slot.
 */
#include "presentation/photos/PhotoFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace fm {
namespace {

TEST(PhotoFiles, NamesComeFromTheClockAndStayDistinctWithinAMinute) {
    std::set<std::string> taken;
    // Reads taken by reference, so every name inserted below changes the answer the next call
    // gets.
    auto isTaken = [&](const std::string& n) { return taken.count(n) > 0; };
    std::string first = photofiles::nameFromClock(2, 3, 1, 5, 14, 7, isTaken);
    EXPECT_EQ(first, "2.3.1.5.14.7") << "plain numbers without leading zeros";
    taken.insert(first);
    // With the bare name taken the suffix starts at 2; with that taken as well, the next call
    // moves on to 3.
    std::string second = photofiles::nameFromClock(2, 3, 1, 5, 14, 7, isTaken);
    taken.insert(second);
    std::string third = photofiles::nameFromClock(2, 3, 1, 5, 14, 7, isTaken);
    EXPECT_EQ(second, "2.3.1.5.14.7-2");
    EXPECT_EQ(third, "2.3.1.5.14.7-3");
    EXPECT_EQ(photofiles::nameFromClock(1, 1, 1, 1, 7, 0, isTaken), "1.1.1.1.7.0");
    for (const auto& n : taken) EXPECT_TRUE(photofiles::isPlainName(n)) << n;
}

TEST(PhotoFiles, OnlyPlainNamesReachAFile) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {{"2.3.1.5.14.7", true},
                 {"1.1.1.1.7.0-2", true},
                 {"Uploaded", true},
                 {"My photo_1", true},
                 {"", false},
                 {"..", false},
                 {"../Player.es3", false},
                 {"a/b", false},
                 {"a\\b", false},
                 {".hidden", false},
                 {"/etc/passwd", false},
                 {"C:photo", false},
                 {"x\ny", false},
                 {std::string(121, 'a'), false}};
    test::TempFolder slot;
    // An empty path is how pathOf reports a refused name, so it has to agree with isPlainName in
    // every case.
    for (const auto& c : cases) {
        EXPECT_EQ(photofiles::isPlainName(c.name), c.plain) << c.name;
        EXPECT_EQ(photofiles::pathOf(slot.path(), c.name).empty(), !c.plain) << c.name;
    }
    // A crafted record naming a picture elsewhere reads as a missing picture, and nothing is written.
    files::writeBytes(slot.file("Player.png"), encodePng(Image(2, 2, {1, 2, 3, 255})));
    // A real picture lies where this name would lead from the photo folder, so the empty result
    // comes from refusing the name and not from a missing file.
    EXPECT_FALSE(photofiles::load(slot.path(), "../Player").has_value());
    EXPECT_FALSE(photofiles::bytesOf(slot.path(), "../Player").has_value());
    EXPECT_FALSE(photofiles::write(slot.path(), "../Player", Image(2, 2)));
}

TEST(PhotoFiles, PicturesAreWrittenAsJpegOnTheWorkerAndReadBack) {
    test::TempFolder slot;
    int creating = 0;
    // The listener adds 1 for each matching line and holds a reference to a local, so it has to be
    // removed before the test ends.
    log::setListener([&](log::Level, std::string_view line) { creating += line == "Creating subdirectory"; });
    Image shot(640, 512, {40, 120, 200, 255});
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 300; ++x) shot.set(x, y, {230, 200, 20, 255});
    ASSERT_TRUE(photofiles::write(slot.path(), "2.3.1.5.14.7", shot));
    ASSERT_TRUE(photofiles::write(slot.path(), "2.3.1.5.14.7-2", Image(640, 512, {0, 0, 0, 255})));
    // Read before the worker is done: the queued picture is seen.
    auto early = photofiles::load(slot.path(), "2.3.1.5.14.7");
    // Waits for the queued writes; the checks on the file below depend on it.
    EXPECT_TRUE(files::finishWrites().empty());
    log::setListener(nullptr);
    EXPECT_EQ(creating, 1) << "the folder is made once, by the first picture";

    std::string path = slot.path() + "/Photos/2.3.1.5.14.7.png";
    auto bytes = files::readBytes(path);
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[1], 0xd8) << "a JPEG in spite of its ending";
    EXPECT_EQ(photofiles::bytesOf(slot.path(), "2.3.1.5.14.7"), bytes);
    for (const auto& picture : {early, photofiles::load(slot.path(), "2.3.1.5.14.7")}) {
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 640);
        EXPECT_EQ(picture->height, 512);
        // This square lies well inside the yellow block and the next one well outside it, away
        // from the edges. The tolerance of 0.03, about 8 levels of 255, leaves room for JPEG loss.
        EXPECT_NEAR(picture->average(150, 120, 50, 50).x, 230 / 255.0f, 0.03f);
        EXPECT_NEAR(picture->average(400, 300, 50, 50).z, 200 / 255.0f, 0.03f);
    }
    EXPECT_TRUE(files::exists(slot.path() + "/Photos/2.3.1.5.14.7-2.png")) << "both shots of the minute are kept";

    EXPECT_FALSE(photofiles::load(slot.path(), "1.1.1.1.7.0").has_value()) << "missing file";
    // The bytes open like a JPEG but stop after five, so a right beginning is not enough to load.
    files::writeBytes(slot.path() + "/Photos/broken.png", std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0, 1});
    EXPECT_FALSE(photofiles::load(slot.path(), "broken").has_value()) << "bytes that are no picture";
}

} // namespace
} // namespace fm
