/*
 * Keeps a looks record for each resident number and carries it from the host's draw to the bodies
 * seen by the peers. The host's path draws a record, applies name and voice, dresses the live
 * resident and then sends the values out. The receiving path checks the values, stores them, and
 * applies and dresses in the same way. The records are static and separate from the live objects,
 * so a villager that is not on scene still has its looks.
 */
#include "residents/looks/VillagerLooks.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCIdentity.h"

namespace fm {
namespace VillagerLooks {

// The list grows with the definitions and never shrinks. Growing can move the records, so do not
// hold a pointer from record() while definitions are being added.
std::vector<NPCInventory>& all() {
    static std::vector<NPCInventory> records;
    const auto count = static_cast<std::size_t>(std::max(NPCDetails::count(), 0));
    if (records.size() < count) records.resize(count);
    return records;
}

NPCInventory* record(int npcNo) {
    auto& records = all();
    return npcNo >= 0 && static_cast<std::size_t>(npcNo) < records.size() ? &records[static_cast<std::size_t>(npcNo)]
                                                                          : nullptr;
}

// The isVillager test keeps a record that was never filled from giving the villager name 0 and a
// default voice.
void applyIdentity(int npcNo) {
    NPCDetails* d = NPCDetails::get(npcNo);
    const NPCInventory* r = record(npcNo);
    if (!d || !d->isAVillager || !r || !r->isVillager) return;
    d->SetRandomName(r->nameId);
    d->SetVoiceGender(r->isFem);
}

namespace {
// Signs and objects about to be destroyed are passed over, and a match without an NPCIdentity does
// not end the search.
NPCIdentity* liveIdentity(int npcNo) {
    for (NPCAI* ai : Scene::current().findObjectsOfType<NPCAI>())
        if (!ai->isSign && ai->NPCNo == npcNo && !ai->object().destroyPending())
            if (auto* id = ai->get<NPCIdentity>()) return id;
    return nullptr;
}
} // namespace

void generateOnMoveIn(int npcNo) {
    const NPCDetails* d = NPCDetails::get(npcNo);
    NPCInventory* r = record(npcNo);
    if (!d || !d->isAVillager || !r) return;
    // Without the sharing object the seed is 0, so the draw then depends on the resident number
    // alone.
    const int seed = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->seed.get() : 0;
    *r = drawVillagerLooks(npcNo, seed, static_cast<int>(d->randomNames.size()));
    applyIdentity(npcNo);
    if (NPCIdentity* live = liveIdentity(npcNo)) live->changeNPCAndEquip(npcNo);
    answerRequest(npcNo);
}

// A villager that is not live is sent with netId 0; the receiver then fills its record and dresses
// nobody.
void answerRequest(int npcNo) {
    const NPCDetails* d = NPCDetails::get(npcNo);
    const NPCInventory* r = record(npcNo);
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!d || !d->isAVillager || !r || !r->isVillager || !sharer) return;
    NPCIdentity* live = liveIdentity(npcNo);
    const std::uint32_t netId = live ? live->netId() : 0;
    sharer->RpcFillVillagerDetails(netId, npcNo, r->isFem, r->nameId, r->skinId, r->hairId, r->hairColorId, r->eyesId,
                                   r->eyeColorId, r->shirtId, r->pantsId, r->shoesId);
}

void fill(std::uint32_t netId, int npcId, bool feminine, int nameId, int skinId, int hairId, int hairColourId,
          int eyeId, int eyeColourId, int shirtId, int pantsId, int shoesId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    NPCInventory* r = record(npcId);
    if (!d || !r) return;
    // The values go into a copy first, so a refused message leaves the stored record whole. The
    // copy also carries over nose and mouth, which the call does not bring.
    NPCInventory incoming = *r;
    incoming.fillAppearanceInv(feminine, nameId, skinId, hairId, hairColourId, eyeId, eyeColourId, shirtId, pantsId,
                               shoesId);
    if (!incoming.fitsTables(static_cast<int>(d->randomNames.size()))) return;
    *r = incoming;
    applyIdentity(npcId);
    // The record is already stored at this point, so a villager without a live object here still
    // keeps its looks and name.
    if (netId == 0) return;
    if (NetworkIdentity* identity = Network::find(netId))
        if (auto* live = identity->object().get<NPCIdentity>()) live->changeNPCAndEquip(npcId);
}

// Only the flag is cleared and the old looks stay in the record; an accepted fill sets it again.
void markAllUnrequested() {
    for (const NPCDetails& d : NPCDetails::all())
        if (NPCInventory* r = record(d.id); r && d.isAVillager) r->hasBeenRequested = false;
}

} // namespace VillagerLooks
} // namespace fm
