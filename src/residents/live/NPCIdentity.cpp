/*
 * Spreads a resident's number to the parts that depend on it: NPCAI, the job's work place and the
 * looks. The server does this as it starts, then links the map agent and sets the avoidance
 * priority.
 */
#include "residents/live/NPCIdentity.h"

#include "engine/navigation/NavAgent.h"
#include "engine/render/Material.h"
#include "engine/scene/Registry.h"
#include "looks/body/CharacterBody.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCJob.h"
#include "residents/looks/NPCLooks.h"
#include "residents/looks/ResidentLooks.h"
#include "residents/looks/VillagerLooks.h"

namespace fm {

void NPCIdentity::changeNPCAndEquip(int newId) {
    if (newId == -1) return;
    NPCNo = newId;
    NPCDetails* d = NPCDetails::get(newId);
    if (NPCAI* ai = get<NPCAI>()) ai->NPCNo = newId;
    // A number without a definition has still reached NPCNo and NPCAI by now; only the job and the
    // looks are left as they were.
    if (!d) return;
    // vendorId is synchronised, so it is left alone where writes would stay local.
    if (NPCJob* job = get<NPCJob>(); job && !writesStayLocal()) job->vendorId = index(d->workLocation);
    setUpNPCLooks();
}

void NPCIdentity::setUpNPCLooks() {
    const NPCDetails* d = NPCDetails::get(NPCNo);
    if (!d) return;
    NPCLooks* looks = get<NPCLooks>();
    if (!looks) return;
    if (d->isAVillager) {
        if (const NPCInventory* drawn = VillagerLooks::record(NPCNo); drawn && drawn->isVillager)
            looks->dressVillager(NPCNo, *drawn);
        return;
    }
    if (d->looks.isObject() && d->looks.size() > 0)
        looks->dressAuthored(NPCNo, ResidentLook::read(d->looks, d->key, "looks"), d->isChild);
}

void NPCIdentity::onStartServer() {
    changeNPCAndEquip(NPCNo);
    NPCAI* ai = get<NPCAI>();
    if (!ai || NPCNo.get() <= 0) return;
    if (!ai->myManager) ai->myManager = NPCManager::getNPCMapAgentForNPC(NPCNo);
    // Keeps the priority within 0 to 99: resident 120 would get 99.
    if (ai->myAgent) ai->myAgent->avoidancePriority = std::clamp(NPCNo.get(), 0, 99);
}

void NPCIdentity::onStartClient() {
    // A host has already done this in onStartServer.
    if (!isServer()) changeNPCAndEquip(NPCNo);
}

REGISTER_BEHAVIOUR(NPCIdentity)

} // namespace fm
