/*
 * Turns vehicles into plain records at the save and rebuilds them at the load. Saving walks the
 * save manager's list and copies each island vehicle into a record; loading hands each record to
 * spawn, which vets it, instantiates the template its kind points to, restores paint and storage,
 * and only then puts the object on the network. The retired kind leaves that path early: a routine
 * waits for hosting and the farm manager and then asks for an animal instead.
 */
#include "vehicles/VehicleSave.h"

#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/channel/ChannelChecks.h"
#include "save/SaveLoad.h"
#include "save/SaveRecordRegistry.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleStorage.h"

#include <cmath>

namespace fm {

namespace {
// Has to agree with VehicleStorage::slotCount, which is declared separately; a change to one alone
// would give loaded vehicles arrays of another length than new ones.
constexpr int kSlots = 24;

/// The retired ride's animal, once hosting runs and the farm can take it.
Routine delayReplaceMuMount(vec3 spawnPos) {
    while (!NetworkMapSharer::Instance || !NetworkMapSharer::Instance->serverActive()) co_await nextFrame();
    while (!FarmAnimalManager::manage) co_await nextFrame();
    co_await seconds(1);
    // Looked up again because the manager may have gone during the second of waiting.
    if (FarmAnimalManager::manage)
        FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(VehicleSave::mountAnimalId, 0, "Mu", spawnPos);
}

// An empty list passes, so spawn checks the length as well.
bool finiteAll(const std::vector<float>& v) {
    for (float f : v)
        if (!std::isfinite(f)) return false;
    return true;
}
} // namespace

VehicleSavable::VehicleSavable(const Vehicle& toSave) {
    vehicleId = toSave.saveId;
    colourVaration = toSave.getVariation();
    const vec3 at = toSave.object().position();
    const vec3 turn = toSave.object().eulerAngles();
    position = {at.x, at.y, at.z};
    rotation = {turn.x, turn.y, turn.z};
    // Without storage both optionals stay unset, and spawn then leaves the slots alone.
    if (const auto* storage = toSave.object().get<VehicleStorage>()) {
        chestItems = storage->invSlots;
        chestItemStack = storage->invSlotStacks;
    }
}

vec3 VehicleSavable::getPosition() const {
    return position.size() == 3 ? vec3(position[0], position[1], position[2]) : vec3(0);
}

// The fallback is the identity rotation, w first. spawn refuses a list of the wrong length before
// it gets here.
quat VehicleSavable::getRotation() const {
    return rotation.size() == 3 ? math::euler(rotation[0], rotation[1], rotation[2]) : quat(1, 0, 0, 0);
}

void VehicleSave::fitStorage(std::vector<std::int32_t>& ids, std::vector<std::int32_t>& stacks) {
    // Short arrays are padded with empty slots and long ones cut: 20 saved ids gain four of -1,
    // while anything past the 24th is dropped.
    ids.resize(kSlots, -1);
    stacks.resize(kSlots, 0);
    for (int i = 0; i < kSlots; ++i) {
        auto& id = ids[static_cast<std::size_t>(i)];
        auto& stack = stacks[static_cast<std::size_t>(i)];
        // The order matters: a slot emptied here has its amount cleared by the next line. A valid
        // id with amount 0 ends as -1 and 0, and so does id -1 with a leftover amount of 5.
        if (id != -1 && (!channel::validItem(id) || stack < 1)) id = -1;
        if (id == -1) stack = 0;
    }
}

Vehicle* VehicleSavable::spawn() const {
    SaveLoad* save = SaveLoad::saveOrLoad;
    if (!save || !Network::isHost()) return nullptr;
    // Comes before the test for the retired kind, so the animal also gets a usable position.
    if (position.size() != 3 || rotation.size() != 3 || !finiteAll(position) || !finiteAll(rotation)) return nullptr;
    if (vehicleId == VehicleSave::retiredMountKind) {
        log::info("spawning mu mount instead of mu vehicle");
        // The position is passed by value, so the routine doesn't depend on this record while it
        // waits.
        save->startRoutine(delayReplaceMuMount(getPosition()), "delayReplaceMuMount");
        return nullptr;
    }
    const auto& kinds = save->vehiclePrefabs;
    if (vehicleId < 0 || vehicleId >= static_cast<int>(kinds.size())) return nullptr;
    const std::string& name = kinds[static_cast<std::size_t>(vehicleId)];
    const Object* source = name.empty() ? nullptr : Scene::current().findTemplate(name);
    if (!source || !Network::isRegisteredTemplate(name)) return nullptr;
    Object* made = Scene::current().instantiate(*source, getPosition(), getRotation());
    Vehicle* vehicle = made ? made->get<Vehicle>() : nullptr;
    // A template without a Vehicle has already put an object in the scene, so it is destroyed
    // before giving up.
    if (!vehicle) {
        if (made) made->destroy();
        return nullptr;
    }
    vehicle->setVariation(colourVaration);
    if (auto* storage = made->get<VehicleStorage>(); storage && chestItems && chestItemStack) {
        // Copies, since fitStorage edits in place and the record is const here.
        std::vector<std::int32_t> ids = *chestItems, stacks = *chestItemStack;
        VehicleSave::fitStorage(ids, stacks);
        storage->loadStorage(ids, stacks);
    }
    Network::spawn(*made);
    return vehicle;
}

void VehicleSave::saveVehicles() {
    SaveLoad* save = SaveLoad::saveOrLoad;
    if (!save) return;
    // A copy: removing a vehicle of another level changes the list.
    const std::vector<Ref<Vehicle>> listed = save->vehiclesToSave;
    // Walked backwards, so the last listed vehicle is the first entry and also the first one
    // rebuilt at the load.
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        Vehicle* vehicle = it->get();
        if (!vehicle || vehicle->object().destroyPending()) continue;
        if (vehicle->WorldAreaLocation != Vehicle::WorldArea::MAIN_ISLAND) {
            vehicle->destroyServerSelf();
            continue;
        }
        allVehicles.emplace_back(*vehicle);
    }
}

void VehicleSave::loadVehicles() const {
    // The result is ignored: an entry that spawn refuses doesn't stop the ones after it.
    for (const VehicleSavable& entry : allVehicles) entry.spawn();
}

void VehicleSave::registerRecord() {
    SaveRecordRegistry::add<VehicleSave>(
        "vehicleInfo", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](VehicleSave& record) { record.saveVehicles(); }, [](const VehicleSave& record) { record.loadVehicles(); });
}

} // namespace fm
