#include "animals/DestroyObjectOnDestroyed.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void DestroyObjectOnDestroyed::onDestroy() {
    Object* other = toDestroy.get();
    if (!other || other == &object()) return;
    toDestroy = {};
    // A networked object is the host's to take away, for every peer at once; a guest's copy goes
    // when the host's word arrives.
    if (const NetworkIdentity* id = other->get<NetworkIdentity>(); id && id->isSpawned()) {
        if (id->isServer()) Network::destroy(*other);
        return;
    }
    // Asked once, however many owners or behaviours let it go at the same moment.
    other->destroy();
}

REGISTER_BEHAVIOUR(DestroyObjectOnDestroyed)

} // namespace fm
