// The island's tile texts: one record per tile whatever writes it, cut at the longest text, found by
// chunk for a joining guest, and saved and loaded so that a damaged file cannot add a record off the
// island or a second one for a tile.
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "town/signs/SignManager.h"
#include "town/signs/WritableSign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fm::test {
namespace {

class SignRecords : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Scene::current().create("Signs")->add<SignManager>();
        ASSERT_TRUE(SignManager::manage);
    }
    void TearDown() override { Scene::current().clear(); }
    std::vector<SignDetails>& signs() { return SignManager::manage->allSigns; }
    FaultWatch faults;
};

TEST_F(SignRecords, EachTileKeepsOneTextInTheOrderFirstWritten) {
    SignManager::changeSignDetails(12, 7, "<3> <-1> <-1> <-1> <-1> ");
    SignManager::changeSignDetails(40, 41, "Gone fishing");
    SignManager::changeSignDetails(12, 7, "<3> <8> <-1> <-1> <-1> ");
    ASSERT_EQ(signs().size(), 2u);
    EXPECT_EQ(signs()[0], (SignDetails{"<3> <8> <-1> <-1> <-1> ", 12, 7}));
    EXPECT_EQ(SignManager::getSignText(40, 41), "Gone fishing");
    EXPECT_EQ(SignManager::getSignText(41, 40), "") << "a tile without a record reads empty";

    // Off the island nothing is kept; a text past the longest is cut there.
    SignManager::changeSignDetails(-1, 3, "nowhere");
    SignManager::changeSignDetails(5, 100000, "nowhere");
    SignManager::changeSignDetails(1, 1, std::string(SignManager::kLongestText + 50, 'a'));
    EXPECT_EQ(signs().size(), 3u);
    EXPECT_EQ(SignManager::getSignText(1, 1).size(), SignManager::kLongestText);

    // A changed text is one the tile lacks or holds otherwise; removing leaves the others.
    EXPECT_FALSE(SignManager::checkIfSignMessageHasChanged(40, 41, "Gone fishing"));
    EXPECT_TRUE(SignManager::checkIfSignMessageHasChanged(40, 41, "Back soon"));
    EXPECT_TRUE(SignManager::checkIfSignMessageHasChanged(2, 2, ""));
    SignManager::removeSignAtPos(12, 7);
    SignManager::removeSignAtPos(12, 7);
    ASSERT_EQ(signs().size(), 2u);
    EXPECT_EQ(signs()[0].xPos, 40);
}

TEST_F(SignRecords, AChunkGivesTheTextsOfItsOwnTilesOnly) {
    for (const auto& [x, y] : {std::pair{20, 30}, {29, 39}, {30, 30}, {20, 40}, {25, 35}})
        SignManager::changeSignDetails(x, y, std::to_string(x) + "," + std::to_string(y));
    const std::vector<SignDetails> chunk = SignManager::collectSignsInChunk(20, 30);
    ASSERT_EQ(chunk.size(), 3u);
    EXPECT_EQ(chunk[0].signSays, "20,30");
    EXPECT_EQ(chunk[1].signSays, "29,39");
    EXPECT_EQ(chunk[2].signSays, "25,35");
    EXPECT_TRUE(SignManager::areThereSignsInThisChunk(30, 30));
    EXPECT_FALSE(SignManager::areThereSignsInThisChunk(40, 40));
}

TEST_F(SignRecords, TheSaveKeepsEveryTextAndADamagedOneAddsNothingOffTheIslandOrTwice) {
    SignManager::changeSignDetails(3, 4, "Welcome!");
    SignManager::changeSignDetails(9, 9, "<12> <-1> <-1> <-1> <-1> ");
    SignSave saved;
    saved.saveSigns();
    ASSERT_EQ(saved.savedSigns.size(), 2u);
    saved.savedSigns.push_back({"off the edge", -4, 2});
    saved.savedSigns.push_back({"twice", 3, 4});

    Scene::current().clear();
    Scene::current().create("Signs")->add<SignManager>();
    saved.loadSigns();
    ASSERT_EQ(signs().size(), 2u);
    EXPECT_EQ(SignManager::getSignText(3, 4), "twice") << "the later record of a tile wins";
    EXPECT_EQ(SignManager::getSignText(9, 9), "<12> <-1> <-1> <-1> <-1> ");
}

// A wheel always turns forward about z, at least half a turn and four whole turns more; about y it
// takes the short way and one whole turn more. Every spin ends on its target.
TEST(FortuneWheel, SpinsEndOnTheirTargetAfterTheirWholeTurns) {
    struct Case {
        float from, target;
        bool aboutZ;
        float end;
    };
    for (const Case& c :
         {Case{0, 90, true, 4 * 360 + 450}, Case{0, 90, false, 360 + 90}, Case{0, 270, true, 4 * 360 + 270},
          Case{0, 270, false, 360 - 90}, Case{350, 10, true, 350 + 380 + 4 * 360},
          Case{90, 90, true, 90 + 360 + 4 * 360}, Case{90, 90, false, 90 + 360}}) {
        const float end = WritableSign::spinEnd(c.from, c.target, c.aboutZ);
        EXPECT_FLOAT_EQ(end, c.end) << c.from << " to " << c.target << (c.aboutZ ? " about z" : " about y");
        EXPECT_NEAR(std::fmod(end, 360.0f), std::fmod(c.target, 360.0f), 1e-3f);
    }
    // A wheel's text is its angle; anything else leaves it at 0.
    for (const auto& [text, angle] :
         {std::pair{"90", 90.0f}, {"359", 359.0f}, {"12.5", 12.5f}, {"", 0.0f}, {"north", 0.0f}, {"nan", 0.0f}})
        EXPECT_EQ(WritableSign::angleOf(text), angle) << text;
}

} // namespace
} // namespace fm::test
