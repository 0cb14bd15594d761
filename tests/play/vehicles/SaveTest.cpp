// The island's vehicles in the save, on the hosted main scene: the record keeps each vehicle's kind,
// paint, position, rotation and storage, and loading brings them back as they were. A vehicle left in
// the mine is gone at the save; the retired kind 3 comes back as the farm animal that replaced it; a
// kind the game does not know, negative or past the table, is skipped, and a stored storage of the
// wrong length or with unknown items is fitted to the 24 slots.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Physics.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveLoad.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "vehicles/VehicleSave.h"
#include "vehicles/VehicleStorage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

const SaveRecordEntry& recordOf(const std::string& key) {
    const auto& all = SaveRecordRegistry::all();
    const auto it = std::find_if(all.begin(), all.end(), [&](const SaveRecordEntry& e) { return e.key == key; });
    EXPECT_NE(it, all.end());
    return *it;
}

const SaveRecordEntry& vehicleRecord() { return recordOf("vehicleInfo"); }

/// The carryable riding on `vehicle`, or null.
PickUpAndCarry* cargoOf(const Vehicle& vehicle) {
    for (PickUpAndCarry* c : Scene::current().findObjectsOfType<PickUpAndCarry>())
        if (c->isSpawned() && c->beingCarriedBy.get() == vehicle.netId() &&
            c->object().parent() == vehicle.myHitBox.get())
            return c;
    return nullptr;
}

Vehicle* spawnKind(const std::string& name, vec3 at, float yaw) {
    Object* made = Network::spawnNew(name, at, math::euler(0, yaw, 0), kNoConnection);
    return made ? made->get<Vehicle>() : nullptr;
}

std::vector<Vehicle*> spawnedVehicles() {
    std::vector<Vehicle*> out;
    for (Vehicle* v : Scene::current().findObjectsOfType<Vehicle>())
        // A ridden farm animal is a vehicle too, but it is kept with the farm's animals.
        if (v->isSpawned() && !v->object().destroyPending() && !v->myAi) out.push_back(v);
    return out;
}

TEST(VehicleSave, VehiclesComeBackWithPlacePaintAndStorageAndTheMineAndUnknownKindsDoNot) {
    FaultWatch faults;
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(0, 0, -12), 0));

    Vehicle* pickup = spawnKind("TidewaterPickup", groundOf(field) + vec3(-4, 0, 0), 90);
    Vehicle* kart = spawnKind("PebbleKart", groundOf(field) + vec3(4, 0, 2), 200);
    Vehicle* lost = spawnKind("PipScooter", groundOf(field) + vec3(0, 0, 6), 0);
    ASSERT_TRUE(pickup && kart && lost);
    pickup->setVariation(9);
    kart->setVariation(11);
    auto* storage = pickup->object().get<VehicleStorage>();
    ASSERT_TRUE(storage);
    const int someItem = Inventory::instance()->item(1380) ? 1380 : 0;
    storage->invSlots[3] = someItem;
    storage->invSlotStacks[3] = 2;
    for (int i = 0; i < 120; ++i) frame();
    // A crate rides on the pickup's bed.
    PickUpAndCarry* crate = NetworkMapSharer::Instance->spawnACarryable(
        0, pickup->object().position() + pickup->object().right() * 2.5f, true);
    ASSERT_TRUE(crate);
    for (int i = 0; i < 10; ++i) frame();
    RaycastHit bed;
    ASSERT_TRUE(Physics::raycast(pickup->object().position() - pickup->object().forward() + vec3(0, 3, 0),
                                 vec3(0, -1, 0), bed, 4, crate->vehicleLayer, Triggers::Ignore));
    crate->ServerChangeAuthority(kHostConnection);
    crate->CmdStickToVehicle(bed.point, bed.object->inverseTransformPoint(bed.point), pickup->netId());
    ASSERT_TRUE(stepUntil(
        frame, [&] { return cargoOf(*pickup) == crate; }, 60));
    // The scooter was left in the mine: the save removes it and keeps the other two.
    lost->WorldAreaLocation = Vehicle::WorldArea::UNDERGROUND;
    const vec3 pickupAt = pickup->object().position(), kartAt = kart->object().position();
    const float kartYaw = kart->object().eulerAngles().y;
    const Json saved = vehicleRecord().write();
    const Json carried = recordOf("carry").write();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(spawnedVehicles().size(), 2u) << "the mine's vehicle is gone at the save";
    VehicleSave record;
    fromJson(saved, record, "test", "vehicleInfo");
    ASSERT_EQ(record.allVehicles.size(), 2u);

    // Gone, then loaded again: each comes back where it stood, turned and painted as it was.
    Network::destroy(crate->object());
    for (Vehicle* v : spawnedVehicles()) v->destroyServerSelf();
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(spawnedVehicles().empty());
    vehicleRecord().load(saved, "test");
    recordOf("carry").load(carried, "test");
    for (int i = 0; i < 30; ++i) frame();
    const std::vector<Vehicle*> back = spawnedVehicles();
    ASSERT_EQ(back.size(), 2u);
    Vehicle* pickupBack = back[0]->saveId == 0 ? back[0] : back[1];
    Vehicle* kartBack = back[0]->saveId == 0 ? back[1] : back[0];
    EXPECT_EQ(pickupBack->saveId, 0);
    EXPECT_EQ(kartBack->saveId, 11);
    EXPECT_LT(glm::length(pickupBack->object().position() - pickupAt), 0.1f);
    EXPECT_LT(glm::length(kartBack->object().position() - kartAt), 0.1f);
    EXPECT_NEAR(kartBack->object().eulerAngles().y, kartYaw, 0.5f);
    EXPECT_EQ(pickupBack->getVariation(), 9);
    EXPECT_EQ(kartBack->getVariation(), 11);
    auto* storageBack = pickupBack->object().get<VehicleStorage>();
    ASSERT_TRUE(storageBack);
    EXPECT_EQ(storageBack->invSlots[3], someItem);
    EXPECT_EQ(storageBack->invSlotStacks[3], 2);
    EXPECT_EQ(storageBack->invSlots[4], -1);
    // A moment after loading, the crate is back on the bed it was saved on.
    EXPECT_TRUE(stepUntil(
        frame, [&] { return cargoOf(*pickupBack) != nullptr; }, 150))
        << "the saved cargo rides on the pickup again";

    // A record from another game: the retired kind, unknown kinds and a storage of the wrong size.
    for (Vehicle* v : spawnedVehicles()) v->destroyServerSelf();
    for (int i = 0; i < 3; ++i) frame();
    const vec3 muAt = groundOf(field) + vec3(0, 0, 4);
    VehicleSave odd;
    const auto entry = [&](int kind, vec3 at) {
        VehicleSavable e;
        e.vehicleId = kind;
        e.position = {at.x, at.y, at.z};
        return e;
    };
    const int pastTable = static_cast<int>(SaveLoad::saveOrLoad->vehiclePrefabs.size());
    odd.allVehicles = {entry(3, muAt), entry(-2, muAt), entry(pastTable, muAt), entry(99, muAt),
                       entry(0, groundOf(field) + vec3(-4, 0, 0))};
    odd.allVehicles.back().chestItems = std::vector<std::int32_t>{someItem, 999999};
    odd.allVehicles.back().chestItemStack = std::vector<std::int32_t>{5, 1};
    odd.allVehicles.back().colourVaration = 40;
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    const std::size_t animalsBefore = farm.farmAnimalDetails.size();
    vehicleRecord().load(toJson(odd), "test");
    for (int i = 0; i < 90; ++i) frame();
    const std::vector<Vehicle*> loaded = spawnedVehicles();
    ASSERT_EQ(loaded.size(), 1u) << "only the known kind is rebuilt";
    EXPECT_EQ(loaded[0]->getVariation(), Vehicle::colourCount - 1) << "a paint past the table is kept inside it";
    auto* fitted = loaded[0]->object().get<VehicleStorage>();
    ASSERT_EQ(fitted->invSlots.size(), 24u);
    EXPECT_EQ(fitted->invSlots[0], someItem);
    EXPECT_EQ(fitted->invSlots[1], -1) << "an unknown item is dropped from the storage";
    ASSERT_EQ(farm.farmAnimalDetails.size(), animalsBefore + 1) << "kind 3 came back as the mount";
    EXPECT_EQ(farm.farmAnimalDetails.back().animalId, VehicleSave::mountAnimalId);
    EXPECT_EQ(farm.farmAnimalDetails.back().animalName, "Mu");
    closeIsland();
}

} // namespace
} // namespace fm::test
