/*
 * Flies a thrown object on its owner's peer and turns it into a dropped item on the host. The host
 * fills in the synced launch values and item before spawning; onStartClient then builds the look
 * on each client and launches only where there is authority. The landing routine ends by sending
 * CmdHandleDestroyAndDrop, which the host answers with hostDestroyAndDrop. The flying fields are
 * local copies, while the synced ones carry the throw between peers.
 */
#include "tools/ranged/ProjectileSpawn.h"

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

REGISTER_BEHAVIOUR(ProjectileSpawn)

namespace {
/// The first landing test waits this long, so a throw leaves the hand before it can land.
constexpr float kFirstTestAfter = 2;
constexpr float kRestingReach = 0.3f, kFlyingReach = 0.8f;
} // namespace

void ProjectileSpawn::onCreate() {
    if (!myRig) myRig = get<Rigidbody>();
}

void ProjectileSpawn::SyncDirectionAndSpeed(vec3 direction, float speed) {
    syncDirection = direction;
    syncSpeed = speed;
}

void ProjectileSpawn::onStartClient() {
    // Called directly so the look is built from the value present at the start; the handler
    // ignores the old id.
    OnChangeInvId(-1, dropId.get());
    if (hasAuthority()) SetDirectionAndSpeed(syncDirection.get(), syncSpeed.get());
}

void ProjectileSpawn::SetDirectionAndSpeed(vec3 direction, float speed) {
    flyingDirection = direction;
    flyingSpeed = speed;
    if (myRig) {
        myRig->kinematic = false;
        // The upward 1 is added after scaling, so it does not grow with speed: direction (1, 0, 0)
        // at speed 3 gives (3, 1, 0).
        myRig->addForce(direction * speed + vec3(0, 1, 0), ForceMode::Impulse);
    }
    startRoutine(landing(), "landing");
}

Routine ProjectileSpawn::landing() {
    float waited = 0;
    while (waited < kFirstTestAfter) {
        waited += Time::delta();
        co_await nextFrame();
    }
    const auto touches = [this](float reach) {
        // Its own colliders, on this object or below it, would otherwise count as ground at once.
        for (Collider* c : Physics::overlapSphere(object().position(), reach, collisionLayers, Triggers::Ignore))
            if (c && !c->object().isDescendantOf(&object()) && &c->object() != &object()) return true;
        return false;
    };
    // A throw already resting against something within the small reach lands straight away.
    // Otherwise the wider reach is tested every physics step, so a moving object is caught close
    // to what it meets.
    if (!touches(kRestingReach))
        while (!touches(kFlyingReach)) co_await nextPhysicsStep();
    CmdHandleDestroyAndDrop();
}

void ProjectileSpawn::hostDestroyAndDrop() {
    // A second word from a slow link before the object is gone must not drop a second item.
    if (dropped_ || object().destroyPending()) return;
    // Set before the drop is made, and the object is removed even if the id names no item and
    // nothing is dropped.
    dropped_ = true;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Inventory* pockets = Inventory::instance();
    if (sharer && pockets && pockets->item(dropId.get()))
        sharer->spawnAServerDrop(dropId.get(), 1, object().position(), nullptr, false, -1);
    Network::destroy(object());
}

void ProjectileSpawn::OnChangeInvId(const int&, const int& newId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(newId) : nullptr;
    if (!item || !myMeshFilter) return;
    // Keys and meshes pair by index, up to the shorter list. An item with no entry leaves the
    // present look in place.
    for (std::size_t k = 0; k < dropOrder.size() && k < dropMeshes.size(); ++k) {
        if (dropOrder[k] != item->key) continue;
        // Walks a copy of the child list, so removing children cannot disturb the loop.
        for (Object* child : std::vector<Object*>(myMeshFilter->children())) child->destroy();
        Object* look = Model::load(dropMeshes[k])->spawn(myMeshFilter.get());
        look->setLocalPosition(vec3(0));
        return;
    }
}

} // namespace fm
