#pragma once
// ProjectileSpawn: a thrown thing that turns into an item where it lands. The host makes it for a
// throw and shares it, owned by the thrower; the thrower's peer flies it and says when it has come to
// rest against something; the host then lays the item it carries on the ground and removes it. What it
// carries also chooses its look.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace fm {

class ProjectileSpawn : public NetworkBehaviour {
public:
    vec3 flyingDirection{0};
    float flyingSpeed = 0;
    Ref<Rigidbody> myRig;
    /// What counts as landing.
    unsigned collisionLayers = ~0u;
    /// Looks by item: the model address shown for each item key, in pairs.
    std::vector<std::string> dropOrder;
    std::vector<std::string> dropMeshes;
    /// Where the look hangs.
    Ref<Object> myMeshFilter;
    FIELDS(myRig, collisionLayers, dropOrder, dropMeshes, myMeshFilter)

    SyncVar<vec3> syncDirection{this, vec3(0)};
    SyncVar<float> syncSpeed{this, 0.f};
    SyncVar<int> dropId{this, -1, &ProjectileSpawn::OnChangeInvId};

    /// Host, before spawning: the item it lands as, and its launch.
    void SetInvItem(int itemId) { dropId = itemId; }
    void SyncDirectionAndSpeed(vec3 direction, float speed);
    /// Owner: throws it and starts watching for the landing.
    void SetDirectionAndSpeed(vec3 direction, float speed);

    Command<> FM_REMOTE(CmdHandleDestroyAndDrop, &ProjectileSpawn::hostDestroyAndDrop);

    void onCreate() override;
    void onStartClient() override;

private:
    void OnChangeInvId(const int& oldId, const int& newId);
    void hostDestroyAndDrop();
    Routine landing();
    bool dropped_ = false;
};

} // namespace fm
