// A guest who joins late sees the farm as it stands, by real play on the host. The host owns a hen
// named Tamsin, one of the four names that wear spectacles, and a cow under an ordinary name, pats the
// hen by its own Interact key, and is carrying a bought animal's box when the guest comes in. On the
// guest, both animals carry their names, only Tamsin wears the spectacles, the hen shows as patted and
// the cow not, and the box arrives in the host's hands with its animal's name and likeness.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/farm/AnimalCarryBox.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kHen = 10, kCow = 12, kChick = 9;

AnimalCarryBox* boxOf(const std::string& name) {
    for (AnimalCarryBox* box : Scene::current().findObjectsOfType<AnimalCarryBox>())
        if (box->isSpawned() && box->animalName.get() == name) return box;
    return nullptr;
}

bool wearsGlasses(const FarmAnimal& animal) { return animal.narvoGlasses && animal.narvoGlasses->activeSelf(); }

void pressInteract(const std::function<void()>& step) {
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) step();
    Input::simulate("<Keyboard>/f", 0);
    step();
}

void runLateGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    FarmAnimal *hen = nullptr, *cow = nullptr;
    ASSERT_TRUE(me.stepUntil(
        [&] {
            hen = farmAnimalNamed("Tamsin");
            cow = farmAnimalNamed("Bluebell");
            return hen && cow;
        },
        1200));
    me.report("glasses", std::string(wearsGlasses(*hen) ? "hen" : "") + (wearsGlasses(*cow) ? "cow" : ""));
    me.report("patted", std::string(hen->hasBeenPatted.get() ? "hen" : "") + (cow->hasBeenPatted.get() ? "cow" : ""));
    AnimalCarryBox* box = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (box = boxOf("Juniper")) != nullptr; }, 600));
    const PickUpAndCarry* carry = box->get<PickUpAndCarry>();
    me.report("boxKind", std::to_string(box->animalId.get()));
    me.report("boxCarried", yes(carry && carry->beingCarriedBy.get() != 0));
    bool likeness = !box->pictures.empty();
    for (const Ref<Object>& plaque : box->pictures)
        likeness = likeness && plaque && plaque->getInChildren<MeshRenderer>();
    me.report("boxLikeness", yes(likeness));
    me.report("done");
}

TEST(FarmLateJoin, ALateGuestSeesNamesSpectaclesPatsAndABoxInTheHostsHands) {
    FaultWatch faults;
    if (playedAsGuest(runLateGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Tamsin", 3));
    ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 9));
    FarmAnimal& hen = *farmAnimalNamed("Tamsin");
    ASSERT_TRUE(hen.myAi);
    hen.myAi->minWaitTime = hen.myAi->maxWaitTime = 1e6f;
    EXPECT_TRUE(wearsGlasses(hen)) << "the special name shows the spectacles on the host";
    EXPECT_FALSE(wearsGlasses(*farmAnimalNamed("Bluebell")));

    const std::function<void()> step = [&] {
        showChunksAt(host.object().position());
        frame();
    };
    // The host pats the hen by its own key.
    for (int tries = 0; tries < 6 && !hen.hasBeenPatted.get(); ++tries) {
        ASSERT_TRUE(standFacingEast(step, host, hen.object().position() - vec3(1.3f, 0, 0)));
        if (FarmAnimal::inFront(host.object()) != &hen) continue;
        pressInteract(step);
        stepUntil(
            step, [&] { return hen.hasBeenPatted.get(); }, 60);
    }
    ASSERT_TRUE(hen.hasBeenPatted.get()) << "the host's pat lands";

    // A bought chick's box, lifted and held.
    const ivec2 yard = openYard(GenerateMap::instance()->landmarks.startingDockPosition, ivec2(-2, -1), 9, 3);
    ASSERT_NE(yard, ivec2(-1));
    host.CmdSpawnAnimalBox(kChick, -1, "Juniper", vec3(2.0f * yard.x, 0, 2.0f * yard.y), quat(1, 0, 0, 0));
    ASSERT_TRUE(stepUntil(
        step, [] { return boxOf("Juniper") != nullptr; }, 60));
    AnimalCarryBox& box = *boxOf("Juniper");
    PickUpAndCarry& carry = *box.get<PickUpAndCarry>();
    ASSERT_TRUE(standWestOf(step, host, WorldManager::tileOf(box.object().position())));
    pressInteract(step);
    ASSERT_TRUE(stepUntil(
        step, [&] { return carry.beingCarriedBy.get() == host.netId(); }, 300))
        << "lifted";

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 9000));
    EXPECT_EQ(group.value("guest", "glasses"), "hen") << "only the special name wears spectacles on the guest";
    EXPECT_EQ(group.value("guest", "patted"), "hen") << "the pat from before the join shows";
    EXPECT_EQ(group.value("guest", "boxKind"), std::to_string(kChick));
    EXPECT_EQ(group.value("guest", "boxCarried"), "yes") << "the box arrives in the host's hands";
    EXPECT_EQ(group.value("guest", "boxLikeness"), "yes");
    EXPECT_EQ(carry.beingCarriedBy.get(), host.netId()) << "and stays there";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
