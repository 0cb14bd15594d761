// The small worn behaviours: the hat companion's chase, the position-seeded colour variant and the
// colour match with its wearer.
#include "looks/accessories/Accessories.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/CreatorStage.h"
#include "support/FreshScene.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

class AccessoriesTest : public FreshSceneTest {};

TEST_F(AccessoriesTest, CompanionJumpsBackFromAfarAndSitsWhenClose) {
    Object* hat = Scene::current().create("Hat");
    // The hat stays inactive while it is wired up, so that the companion's three references are
    // set before activation puts it to work.
    hat->setActive(false);
    Object* perch = Scene::current().create("Perch", hat);
    Object* spinner = Scene::current().create("Spinner", hat);
    Object* buddy = Scene::current().create("Buddy", hat);
    auto* b = hat->add<HatBuddy>();
    b->buddyTransform = buddy;
    b->perchPosition = perch;
    b->spinner = spinner;
    hat->setActive(true);
    ASSERT_EQ(buddy->parent(), nullptr) << "the companion roams free while worn";

    // At 20 units the companion does not fly back: a single physics step puts it on the perch.
    buddy->setPosition(vec3(20, 0, 0)); // left behind by a teleport
    b->onPhysicsStep();
    EXPECT_NEAR(glm::distance(buddy->position(), perch->position()), 0.f, 1e-4f);

    // At 0.4 units it counts as arrived, so it loses speed from 2 and the spinner turns.
    buddy->setPosition(vec3(0.4f, 0, 0));
    b->currentSpeed = 2;
    quat before = spinner->rotation();
    b->onPhysicsStep();
    EXPECT_LT(b->currentSpeed, 2.f);
    EXPECT_NE(before, spinner->rotation()) << "the spinner turns while the companion sits";

    // 5 units lies between the two cases: too far to sit and too near to jump. It speeds up from
    // rest, and the spinner returns to its default rotation.
    buddy->setPosition(vec3(5, 0, 0));
    b->currentSpeed = 0;
    b->onPhysicsStep();
    EXPECT_GT(b->currentSpeed, 0.f);
    EXPECT_EQ(spinner->rotation(), b->spinnerDefaultPos);

    // The companion no longer has the hat as its parent, so hiding the hat does not hide it by
    // itself; the behaviour has to do that.
    hat->setActive(false);
    EXPECT_FALSE(buddy->activeSelf());
}

TEST_F(AccessoriesTest, VariantDependsOnlyOnTheSeedOfThePosition) {
    // 2 x 3 + 1 and 1 x 6 + 1 share the seed 7; every draw from the same seed is the same.
    EXPECT_EQ(RandomiseColour::variantAt({2, 1, 3}, 8), RandomiseColour::variantAt({1, 1, 6}, 8));
    // The sums are 2.5 x 2 + 0.9 = 5.9 and 1 x 5.5 + 0.2 = 5.7, which must share a seed. Cutting
    // each coordinate to a whole number first would give 4 and 5 instead.
    EXPECT_EQ(RandomiseColour::variantAt({2.5f, 0.9f, 2}, 8), RandomiseColour::variantAt({1, 0.2f, 5.5f}, 8));
    int seen = 0;
    // Each variant sets its own bit, so 0b1111 means that 0 to 3 all occurred and nothing above
    // them did.
    for (int x = 0; x < 40; ++x) seen |= 1 << RandomiseColour::variantAt({float(x), 0, 7}, 4);
    EXPECT_EQ(seen, 0b1111) << "every variant turns up somewhere";
}

TEST_F(AccessoriesTest, HairWinsOverSkinAndAResidentsPartKeepsItsColour) {
    CharacterCreatorScript* creator = &unstartedCreator();
    creator->object().setActive(true);
    Engine::frame(1.0f / 60);

    auto wornPart = [](Object* wearerRoot, bool hair, bool skin) {
        Object* part = Scene::current().create("Muffs", wearerRoot);
        auto* r = part->add<MeshRenderer>();
        auto* match = part->add<AccessoryMatchCharColour>();
        match->myRen = r;
        match->matchHair = hair;
        match->matchSkin = skin;
        return r;
    };
    Object* player = Scene::current().create("Player");
    auto* equip = player->add<EquipItemToChar>();
    // The colour is set before the frame in which the worn part looks for its wearer's hair.
    equip->hairColor = 2;
    MeshRenderer* both = wornPart(player, true, true);
    // The resident has no EquipItemToChar, so there is no hair colour to copy and the material
    // stays white.
    Object* resident = Scene::current().create("Resident");
    MeshRenderer* plain = wornPart(resident, true, false);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(both->material(0).mainColour(), creator->getHairColour(2));
    EXPECT_EQ(plain->material(0).mainColour(), vec4(1));
}

} // namespace
} // namespace fm::test
