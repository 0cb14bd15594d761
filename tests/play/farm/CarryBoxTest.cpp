// A bought animal's carry box by real play. Requests for a box with a kind that cannot be owned, a
// look it does not have, no name or too long a one, or a place off the map make nothing. A good one
// makes the box at the buyer; the host lifts it, carries it and puts it down by its own keys; once it
// rests it opens on both peers, the hen inside steps out as a new owned animal, and the empty box goes.
// A guest buys a pup in the buy-and-name window by its pointer and keys, pays from its own purse,
// carries the box its way and sets it down, and the pup steps out as one of the host's animals.
#include "FarmStage.h"

#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalManager.h"
#include "animals/farm/AnimalCarryBox.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextField.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace fm::test {
namespace {

constexpr int kHen = 10, kCrocodile = 3, kPup = 19, kCocoa = 1;

AnimalCarryBox* boxOf(const std::string& name) {
    for (AnimalCarryBox* box : Scene::current().findObjectsOfType<AnimalCarryBox>())
        if (box->isSpawned() && box->animalName.get() == name) return box;
    return nullptr;
}

void pressInteract(const std::function<void()>& frame) {
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    frame();
}

/// Walks a few steps ahead with the box in the hands and puts it down by the Interact key; true once
/// it has left them.
bool carryAheadAndPutDown(const std::function<void()>& step, const PickUpAndCarry& carry) {
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 45; ++i) step();
    Input::simulate("<Keyboard>/w", 0);
    for (int i = 0; i < 20; ++i) step();
    pressInteract(step);
    return stepUntil(
        step, [&] { return carry.beingCarriedBy.get() == 0; }, 300);
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return boxOf("Nutmeg") != nullptr; }, 1200));
    AnimalCarryBox& box = *boxOf("Nutmeg");
    me.report("seenKind", std::to_string(box.animalId.get()));
    ASSERT_TRUE(me.stepUntil([&] { return box.isOpen(); }, 3000));
    me.report("sawOpen");
    ASSERT_TRUE(me.stepUntil([] { return farmAnimalNamed("Nutmeg") != nullptr; }, 600));
    me.report("sawHen");
}

TEST(CarryBox, ABoughtHensBoxIsCarriedPutDownOpensAndTheHenStepsOutOnBothPeers) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    CharMovement& host = *sharer.localChar;
    const ivec2 yard = openYard(GenerateMap::instance()->landmarks.startingDockPosition, ivec2(-2, -1), 9, 3);
    ASSERT_NE(yard, ivec2(-1));
    const vec3 at(2.0f * yard.x, 0, 2.0f * yard.y);

    struct Forged {
        const char* what;
        int kind, look;
        std::string name;
        vec3 place;
    };
    const Forged forged[] = {
        {"a wild kind", kCrocodile, -1, "Snappy", at},
        {"a kind past the table", 5000, -1, "Nobody", at},
        {"a look the hen has not", kHen, 3, "Stripes", at},
        {"no name", kHen, -1, "", at},
        {"too long a name", kHen, -1, std::string(200, 'a'), at},
        {"off the map", kHen, -1, "Drifter", vec3(-400, 0, 5)},
        {"nowhere", kHen, -1, "Ghost", vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0)},
    };
    for (const Forged& f : forged) host.CmdSpawnAnimalBox(f.kind, f.look, f.name, f.place, quat(1, 0, 0, 0));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(Scene::current().findObjectsOfType<AnimalCarryBox>().empty()) << "no forged request makes a box";

    PeerGroup group(frame);
    startGuest(group);
    // The buy window's request, as the host's own player sends it.
    host.CmdSpawnAnimalBox(kHen, 1, "Nutmeg", at, quat(1, 0, 0, 0));
    ASSERT_TRUE(group.runUntil([] { return boxOf("Nutmeg") != nullptr; }, 60));
    AnimalCarryBox& box = *boxOf("Nutmeg");
    PickUpAndCarry& carry = *box.get<PickUpAndCarry>();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seenKind"); }, 6000));
    EXPECT_EQ(group.value("guest", "seenKind"), std::to_string(kHen));
    for (int i = 0; i < 120; ++i) group.round();
    EXPECT_FALSE(box.isOpen()) << "a box that was never carried waits for its buyer";

    // Lift it, walk a few steps with it, and put it down, all by the host's keys.
    // The host's chunk views follow its player, so the ground it puts the box on is solid here.
    const std::function<void()> step = [&] {
        showChunksAt(host.object().position());
        group.round();
    };
    ASSERT_TRUE(standWestOf(step, host, WorldManager::tileOf(box.object().position())));
    pressInteract(step);
    ASSERT_TRUE(
        group.runUntil([&] { return carry.beingCarriedBy.get() == host.netId() && carry.pickUpAnimPlayed; }, 300))
        << "lifted";
    ASSERT_TRUE(carryAheadAndPutDown(step, carry)) << "put down";
    ASSERT_TRUE(stepUntil(
        step, [&] { return box.isOpen(); }, 600))
        << "it opens once it rests";
    const vec3 openedAt = box.object().position();
    ASSERT_TRUE(group.runUntil([] { return farmAnimalNamed("Nutmeg") != nullptr; }, 120)) << "the hen steps out";
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    const int record = recordNamed("Nutmeg");
    ASSERT_GE(record, 0);
    EXPECT_EQ(farm.farmAnimalDetails[static_cast<std::size_t>(record)].animalId, kHen);
    EXPECT_EQ(farm.farmAnimalDetails[static_cast<std::size_t>(record)].animalVariation, 1)
        << "the look it was bought with";
    EXPECT_LT(glm::length(farmAnimalNamed("Nutmeg")->object().position() - openedAt), 1.5f) << "where the box stood";
    ASSERT_TRUE(group.runUntil([] { return boxOf("Nutmeg") == nullptr; }, 400)) << "the empty box goes";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "sawHen"); }, 3000));
    EXPECT_TRUE(group.reported("guest", "sawOpen"));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

void tapKey(const char* key, const std::function<void()>& frame) {
    Input::simulate(std::string("<Keyboard>/") + key, 1);
    frame();
    Input::simulate(std::string("<Keyboard>/") + key, 0);
    frame();
}

void runGuestBuyer(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    Inventory& pockets = *Inventory::instance();
    pockets.changeWallet(4000, false);
    for (int i = 0; i < 10; ++i) frame();
    const auto before = pockets.wallet;
    // The seller's pup offer opens the window for the cocoa pup, as its answer does.
    FarmAnimalMenu::openAnimalMenu(kPup, kCocoa);
    ASSERT_TRUE(FarmAnimalMenu::farmAnimalMenuOpen());
    FarmAnimalMenu& menu = *FarmAnimalMenu::menu;
    for (int i = 0; i < 20; ++i) frame();
    tapWidget(menu.newAnimalName->objectPtr(), frame);
    tapKey("end", frame);
    for (int i = 0; i < 30; ++i) tapKey("backspace", frame);
    Input::simulateText("Pickle");
    for (int i = 0; i < 3; ++i) frame();
    tapWidget(menu.buyButton.get(), frame);
    ASSERT_TRUE(me.stepUntil([] { return boxOf("Pickle") != nullptr; }, 300)) << "the box comes for the guest";
    me.report("paid", std::to_string(before - pockets.wallet));
    AnimalCarryBox& box = *boxOf("Pickle");
    PickUpAndCarry& carry = *box.get<PickUpAndCarry>();
    const std::function<void()> step = [&] {
        showChunksAt(player.object().position());
        frame();
    };
    // The box is made a step ahead of its buyer, who lifts it from where it stands.
    for (int i = 0; i < 30; ++i) step();
    pressInteract(step);
    ASSERT_TRUE(stepUntil(
        step, [&] { return carry.beingCarriedBy.get() == player.netId(); }, 300))
        << "the guest lifts it";
    ASSERT_TRUE(carryAheadAndPutDown(step, carry)) << "and puts it down";
    me.report("putDown");
    ASSERT_TRUE(stepUntil(
        step, [] { return farmAnimalNamed("Pickle") != nullptr; }, 900))
        << "the pup steps out on the guest's island";
    me.report("sawPup");
}

TEST(CarryBox, AGuestBuysAPupCarriesItsBoxAndThePupStepsOutAsTheHostsAnimal) {
    FaultWatch faults;
    if (playedAsGuest(runGuestBuyer)) return;
    ASSERT_TRUE(hostMainScene());
    CharMovement& host = *NetworkMapSharer::Instance->localChar;
    const auto hostPurse = Inventory::instance()->wallet;
    PeerGroup group(frame);
    startGuest(group);
    const std::function<void()> step = [&] {
        showChunksAt(host.object().position());
        group.round();
    };
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "paid"); }, 9000));
    const Object* pupKind = AnimalManager::manage->templateOf(kPup);
    ASSERT_TRUE(pupKind);
    EXPECT_EQ(group.value("guest", "paid"), std::to_string(pupKind->get<FarmAnimal>()->baseValue))
        << "the guest pays from its own purse";
    EXPECT_EQ(Inventory::instance()->wallet, hostPurse) << "and the host's purse is untouched";
    ASSERT_TRUE(boxOf("Pickle"));
    EXPECT_EQ(boxOf("Pickle")->variation.get(), kCocoa);
    ASSERT_TRUE(stepUntil(
        step, [] { return farmAnimalNamed("Pickle") != nullptr; }, 6000))
        << "the pup steps out where the guest set the box down";
    const int record = recordNamed("Pickle");
    ASSERT_GE(record, 0) << "one of the host's animals";
    const FarmAnimalDetails& pup = FarmAnimalManager::manage->farmAnimalDetails[static_cast<std::size_t>(record)];
    EXPECT_EQ(pup.animalId, kPup);
    EXPECT_EQ(pup.animalVariation, kCocoa);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "sawPup"); }, 3000));
    EXPECT_TRUE(group.reported("guest", "putDown"));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
