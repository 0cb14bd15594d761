// Looks applied to a character's body: clothes rigged on, hair and head items by the hat's hair
// rules, dresses and skirts, bare feet and the clamped hair and skin numbers.
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include "support/CatalogueStage.h"
#include "support/CreatorStage.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Stages the catalogue and the creator before the player, because the looks are resolved through
// both. The tests then set ids on `equip` and read the result at once, with no frame in between.
class AppearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        inventory = stageCatalogue();
        std::vector<std::string> styles;
        // The position in this list is the hair id. With twenty styles the highest valid id is 19,
        // which the clamping test relies on.
        for (const char* style :
             {"crop",   "bowl",  "spikes",   "ponytail", "twinbuns", "long", "bob",  "mohawk", "afro",  "topbun",
              "braids", "curly", "sidepart", "pigtails", "quiff",    "wavy", "tuft", "bangs",  "messy", "topknot"})
            styles.push_back(std::string("models/hair/hair_") + style + ".json");
        unstartedCreator(std::move(styles)).object().setActive(true);
        Object* player = Scene::current().create("Player");
        player->add<EquipItemToChar>();
        Object* body = Scene::current().create("Body", player);
        body->add<CharacterBody>();
        equip = player->get<EquipItemToChar>();
        // Lets the equipment and the body start before a test sets the first look.
        Engine::frame(1.0f / 60);
    }
    void TearDown() override { Scene::current().clear(); }
    int id(const char* key) const { return inventory->idOfKey(key); }
    /// Which variant of the hair shows: "Hair", "Hair_Hat" or "none".
    std::string hairShown() const {
        // No hair object at all means that the head item covers it. When there is one, whichever
        // child is not showing decides the answer: an inactive or absent "Hair" is reported as
        // "Hair_Hat".
        if (!equip->hairOnHead) return "none";
        Object* whole = equip->hairOnHead->find("Hair");
        return whole && whole->activeSelf() ? "Hair" : "Hair_Hat";
    }

    FaultWatch faults;
    Inventory* inventory = nullptr;
    EquipItemToChar* equip = nullptr;
};

TEST_F(AppearanceTest, HeadItemsFollowTheirHairRules) {
    equip->hairId = 7;
    struct Case {
        const char* hat;
        const char* shown;
        bool headItem;
    } cases[] = {
        {nullptr, "Hair", false},           {"strawHat", "Hair_Hat", true}, // the crown hides under the hat
        {"meadowCrown", "Hair", true},                                      // a crown of flowers leaves the hair whole
        {"frogHood", "none", true},                                         // the hood covers everything
        {"bobbleBeanie", "Hair_Hat", true},                                 // helmet hair: style 0 under it
    };
    // One character goes through all the cases in order, so each hat also has to undo the one
    // before. After the hood removed the hair, the beanie must bring it back.
    for (const Case& c : cases) {
        // -1 stands for a bare head.
        equip->headId = c.hat ? id(c.hat) : -1;
        EXPECT_EQ(hairShown(), c.shown) << (c.hat ? c.hat : "no hat");
        EXPECT_EQ(static_cast<bool>(equip->itemOnHead), c.headItem) << (c.hat ? c.hat : "no hat");
    }
    // After five hat changes the hair still has just its two variants as children, so nothing has
    // piled up.
    EXPECT_EQ(equip->hairOnHead->childCount(), 2);
}

TEST_F(AppearanceTest, ClothesDressesAndBareFeet) {
    equip->shirtId = id("plainTee");
    ASSERT_TRUE(equip->shirtRen);
    auto* shirt = equip->shirtRen->get<SkinnedMeshRenderer>();
    ASSERT_NE(shirt, nullptr);
    auto* bodySkin = equip->object().getInChildren<CharacterBody>()->renderer();
    // The shirt follows the body's own torso bone.
    bool onTorso = false;
    // Bones may be null, so each is checked before its name is read.
    for (auto& bone : shirt->bones) onTorso = onTorso || (bone && bone->name == "Torso");
    EXPECT_TRUE(onTorso);
    EXPECT_NE(bodySkin, nullptr);

    // A skirt is worn through the pants id, yet it raises the same flag as a dress.
    equip->pantsId = id("pleatedSkirt");
    EXPECT_TRUE(equip->dressOn);
    EXPECT_TRUE(equip->skirtRen);
    equip->pantsId = id("longTrousers");
    EXPECT_TRUE(equip->dressOn) << "only a shirt change takes the dress flag off";
    EXPECT_FALSE(equip->skirtRen);
    // A dress comes in through the shirt id and takes the shirt's place: one renderer appears and
    // the other goes.
    equip->shirtId = id("sunnyDress");
    EXPECT_TRUE(equip->dressRen);
    EXPECT_FALSE(equip->shirtRen);
    // Taking off the dress clears the flag that the trousers could not clear.
    equip->shirtId = -1;
    EXPECT_FALSE(equip->dressOn);
    EXPECT_TRUE(equip->shirtRen) << "the bare undershirt";

    equip->shoeId = id("muddyBoots");
    EXPECT_TRUE(equip->shoeRen);
    // Feet differ from the torso here: without shoes nothing is rendered in their place.
    equip->shoeId = -1;
    EXPECT_FALSE(equip->shoeRen);
}

TEST_F(AppearanceTest, HairAndSkinNumbersAreClampedIntoTheirTables) {
    struct Case {
        int sent, hair, colour, skin;
    } cases[] = {{25, 19, 5, 5}, {-1, 0, 0, 0}, {3, 3, 3, 3}};
    for (const Case& c : cases) {
        equip->hairId = c.sent;
        equip->hairColor = c.sent;
        equip->skinId = c.sent;
        EXPECT_EQ(equip->hairId.get(), c.hair) << c.sent;
        EXPECT_EQ(equip->hairColor.get(), c.colour) << c.sent;
        EXPECT_EQ(equip->skinId.get(), c.skin) << c.sent;
    }
}

} // namespace
} // namespace fm::test
