/*
 * Runs the data checks over small folders written for the purpose and compares the reported
 * problems word for word, then tests which items count as obtainable. The folder tests point
 * Assets at a temporary folder, call checkAll and set the data folder back before they look at the
 * result, so a failed assertion does not leave later tests on a folder that is gone. The last test
 * works on parsed JSON in memory.
 */
#include "ContentCheck.h"
#include "Obtainable.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/storage/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// A family's own check, as a game module registers it from its own file.
bool familyCheckArmed = false;
// Registered once for the whole test program, so other tests that call checkAll run it too; the
// flag keeps it silent there.
REGISTER_DATA_CHECK("test family", [](DataReport& report) {
    if (!familyCheckArmed) return;
    report.add(DataError("items/pools.json", 4, "fishPool", "an empty random pool"));
    // Thrown after a problem was added, to show that the earlier problem is kept and the fault
    // becomes a second one.
    throw Fault("the family check stopped halfway");
})

TEST(ContentCheck, RunsTheFamiliesOwnChecksAndSurvivesOneThatThrows) {
    test::TempFolder data;
    // A sound scene without objects, so both problems can come only from the family check.
    files::writeText(data.file("scenes/empty.json"), R"({"objects": []})");
    Assets::setDataFolder(data.path());
    familyCheckArmed = true;
    check::Summary summary = check::checkAll();
    // Disarmed before the assertions, because a failing ASSERT leaves the test at once.
    familyCheckArmed = false;
    Assets::setDataFolder("");
    ASSERT_EQ(summary.report.problems().size(), 2u);
    EXPECT_STREQ(summary.report.problems()[0].what(), "items/pools.json:4: fishPool: an empty random pool");
    // The fault carries no file or line, so the check's registered name stands in front.
    EXPECT_STREQ(summary.report.problems()[1].what(), "test family: the family check stopped halfway");
}

TEST(ContentCheck, NamesFileLineAndEntryOfEachKindOfFault) {
    test::TempFolder data;
    files::writeText(data.file("objects/trees.json"), R"([
 {"tileObjectId": 1, "key": "oak", "model": "models/oak.json"},
 {"tileObjectId": 2, "key": "oak"}
])");
    // Its id 1 clashes with the oak's. The report must call this file the first holder, although
    // it is written after trees.json.
    files::writeText(data.file("objects/rocks.json"), "[\n {\"tileObjectId\": 1, \"key\": \"stone\"}\n]");
    // Repeats the key and the id number of the oak in another folder, which must not count as a
    // clash.
    files::writeText(data.file("items/tools.json"), "[\n {\"id\": 1, \"key\": \"oak\"}\n]");
    files::writeText(data.file("broken.json"), "{\n\"a\": [1, 2\n}");
    files::writeText(data.file("templates/base.json"),
                     R"({"templates": [{"name": "Crate", "behaviours": [{"type": "NoSuchBehaviour"}]}]})");
    // Object A uses a template that exists and adds no problem; only B's field is wrong.
    files::writeText(data.file("scenes/main.json"), R"({"templates": ["templates/"], "objects": [
{"name": "A", "template": "Crate"},
{"name": "B", "colour": "red"}]})");
    Assets::setDataFolder(data.path());
    check::Summary summary = check::checkAll();
    Assets::setDataFolder("");

    std::string all;
    for (auto& p : summary.report.problems()) all += std::string(p.what()) + "\n";
    EXPECT_EQ(summary.files, 6);
    for (const char* expected : {
             "objects/trees.json:3: [1]: duplicate key 'oak' (first in objects/trees.json:2)",
             "objects/trees.json:2: [0]: duplicate tileObjectId 1 (first in objects/rocks.json:2)",
             "objects/trees.json:2: [0].model: missing file 'models/oak.json'",
             "broken.json:3: expected ']'",
             "templates/base.json:1: Crate: unknown behaviour 'NoSuchBehaviour'",
             "scenes/main.json:3: B: unknown field 'colour'",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << all;
    EXPECT_EQ(all.find("items/tools.json"), std::string::npos) << "keys are per family folder";
    // One newline ends each problem, so this counts them: the six listed above and nothing more.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 6) << all;
}

TEST(ContentCheck, AnItemIsObtainableOnlyWhereTheGameHandsItOver) {
    std::map<std::string, Json> parsed;
    parsed["items/keepsakes.json"] =
        Json::parse(R"([{"key": "journal"}, {"key": "islandMap"}, {"key": "compass"}, {"key": "pebble"}])", "items");
    // Handed to every arriving player.
    parsed["ui/game/gifted.json"] = Json::parse(R"({"journalItem": "journal", "mapItem": "islandMap"})", "gifted");
    // A window's words name items without giving them.
    parsed["ui/game/other.json"] = Json::parse(R"({"shown": "compass"})", "other");
    // Being named by a scene object's field is enough to make the pebble obtainable, which leaves
    // only the compass.
    parsed["scenes/main.json"] = Json::parse(R"({"deed": "pebble"})", "scene");
    std::vector<std::string> missing;
    for (const check::Unobtainable& item : check::unobtainableItems(parsed)) missing.push_back(item.key);
    EXPECT_EQ(missing, std::vector<std::string>{"compass"});
}

} // namespace
} // namespace fm
