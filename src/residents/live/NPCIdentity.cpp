#include "residents/live/NPCIdentity.h"

#include "engine/navigation/NavAgent.h"
#include "engine/render/Material.h"
#include "engine/scene/Registry.h"
#include "looks/body/CharacterBody.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCJob.h"

namespace fm {

void NPCIdentity::changeNPCAndEquip(int newId) {
    if (newId == -1) return;
    NPCNo = newId;
    NPCDetails* d = NPCDetails::get(newId);
    if (NPCAI* ai = get<NPCAI>()) ai->NPCNo = newId;
    if (!d) return;
    if (NPCJob* job = get<NPCJob>(); job && !writesStayLocal()) job->vendorId = index(d->workLocation);
    setUpNPCLooks();
}

void NPCIdentity::setUpNPCLooks() {
    const NPCDetails* d = NPCDetails::get(NPCNo);
    if (!d) return;
    // Until the looks code dresses residents, each keeps its authored skin, which tells them apart.
    if (const Json* skin = d->looks.find("skin"); skin && skin->isString())
        if (CharacterBody* body = getInChildren<CharacterBody>(true))
            body->setSkinColour(parseColour(skin->asString()));
}

void NPCIdentity::onStartServer() {
    changeNPCAndEquip(NPCNo);
    NPCAI* ai = get<NPCAI>();
    if (!ai || NPCNo.get() <= 0) return;
    if (!ai->myManager) ai->myManager = NPCManager::getNPCMapAgentForNPC(NPCNo);
    if (ai->myAgent) ai->myAgent->avoidancePriority = std::clamp(NPCNo.get(), 0, 99);
}

void NPCIdentity::onStartClient() {
    if (!isServer()) changeNPCAndEquip(NPCNo);
}

REGISTER_BEHAVIOUR(NPCIdentity)

} // namespace fm
