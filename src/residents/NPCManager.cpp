/*
 * Serves the rest of the game with lookups by resident number, and builds the roster those lookups
 * read. Answers come from the fixed definitions in NPCDetails or from this peer's own npcStatus
 * entry, and both use the same number as index. The definitions therefore have to be loaded before
 * the status lists are sized from their count. Map agents are a separate list, searched by number,
 * since a resident may have a status without being on the island. A missing entry gives null,
 * false, zero or a neutral value, so callers can ask about any number.
 */
#include "residents/NPCManager.h"
#include "items/catalogue/Inventory.h"
#include "residents/looks/VillagerLooks.h"
#include "town/deeds/DeedManager.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/NPCSchedual.h"
#include "town/TownManager.h"

namespace fm {

namespace {
/// The harbour's guide, who greets every newcomer at the arrival.
constexpr int kGuide = 6;
} // namespace

NPCManager* NPCManager::manage = nullptr;
Ref<NPCAI> NPCManager::sign;

// Defined in NPCManagerSave.cpp. It registers through a function-local static, so creating a
// second roster does not add the "npc" record twice.
void registerResidentSave();

void NPCManager::onCreate() {
    manage = this;
    registerResidentSave();
    // Must come before the count is read here and in createStatuses, as both size their data from
    // the loaded definitions.
    NPCDetails::reload();
    channel::ChannelTables::current().residents = static_cast<std::size_t>(NPCDetails::count());
    createStatuses();
    for (int h = 0; h < 24; ++h)
        visitingSchedual[static_cast<std::size_t>(h)] = h >= 6 && h <= 15 ? Locations::Market_place
                                                        : h == 16         ? Locations::Exit
                                                                          : Locations::Wonder;
}

void NPCManager::onDestroy() {
    // A newer roster may already have taken the pointer by the time an older one is destroyed;
    // only the current holder clears it.
    if (manage == this) manage = nullptr;
}

// Replaces every entry, so it has to run before a save is applied: loadNpcs writes over entries
// that already exist and adds none. Both lists get the same length, so one resident number indexes
// either.
void NPCManager::createStatuses() {
    npcStatus.assign(static_cast<std::size_t>(NPCDetails::count()), NPCStatus{});
    NPCRequests.assign(npcStatus.size(), NPCRequest{});
    // The harbour's guide is known to everyone from the start: its greeting on the dock at the
    // arrival names it, so it never stops a newcomer for an introduction of its own.
    if (npcStatus.size() > kGuide) npcStatus[kGuide].hasMet = true;
}

// The pointer leads into the npcStatus vector, which createStatuses refills, so use it at once and
// don't store it.
NPCStatus* NPCManager::status(int npcId) {
    if (!manage || npcId < 0 || npcId >= static_cast<int>(manage->npcStatus.size())) return nullptr;
    return &manage->npcStatus[static_cast<std::size_t>(npcId)];
}

// A true answer changes state: it marks the resident as having asked and unlocks its deed, so ask
// only when the request will be shown. Both thresholds are inclusive, so with spendBeforeMoveIn at
// 500 a spend of 500 passes and 499 does not. A resident without a deed key never asks.
bool NPCManager::shouldAskToMoveIn(int npcId) {
    NPCStatus* s = status(npcId);
    const NPCDetails* d = NPCDetails::get(npcId);
    if (!s || !d || !Network::isHost() || s->hasMovedIn || s->hasAskedToMoveIn) return false;
    if (s->moneySpentAtStore < d->spendBeforeMoveIn) return false;
    if (s->relationshipLevel < d->relationshipBeforeMove || d->deedOnMoveRequest.empty()) return false;
    s->hasAskedToMoveIn = true;
    // The resident's own building comes on offer at the town hall.
    if (const Inventory* pockets = Inventory::instance())
        DeedManager::unlockDeed(pockets->idOfKey(d->deedOnMoveRequest));
    return true;
}

const ConversationObject* NPCManager::moveInRequestConversation(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    return d ? d->moveInRequest() : nullptr;
}

const ConversationObject* NPCManager::meetForTheFirstTime(int npcId) {
    NPCStatus* s = status(npcId);
    const NPCDetails* d = NPCDetails::get(npcId);
    if (!s || !d || s->hasMet) return nullptr;
    const ConversationObject* intro = d->introduction();
    // Only a resident that has an introduction to give is marked met; one without stays unmet and
    // gets null again next time.
    if (intro) s->hasMet = true;
    return intro;
}

std::string NPCManager::residentName(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    return d ? d->NPCName : std::string{};
}

glm::vec4 NPCManager::residentColour(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    return d ? d->npcColor : glm::vec4(1);
}

ASound* NPCManager::residentVoice(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    return d ? d->voice() : nullptr;
}

int NPCManager::relationshipLevel(int npcId) {
    const NPCStatus* s = status(npcId);
    return s ? s->relationshipLevel : 0;
}

bool NPCManager::hasAcceptedRequest(int npcId) {
    const NPCStatus* s = status(npcId);
    return s && s->acceptedRequest;
}

void NPCManager::fillVillagerDetails(std::uint32_t netId, int npcId, bool gen, int nameId, int skinId, int hairId,
                                     int hairColourId, int eyeId, int eyeColourId, int shirtId, int pantsId,
                                     int shoesId) {
    VillagerLooks::fill(netId, npcId, gen, nameId, skinId, hairId, hairColourId, eyeId, eyeColourId, shirtId, pantsId,
                        shoesId);
}

void NPCManager::requestVillagerInventories() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    // The requests are sent through the local character, so without one the looks keep their
    // present marks and nothing is asked.
    if (!local) return;
    VillagerLooks::markAllUnrequested();
    for (const NPCDetails& d : NPCDetails::all())
        if (d.isAVillager) local->CmdRequestNPCInv(d.id);
}

bool NPCManager::hasMovedIn(int npcNo) {
    const NPCStatus* s = status(npcNo);
    return s && s->hasMovedIn;
}

int NPCManager::movedInCount() {
    if (!manage) return 0;
    int n = 0;
    for (const NPCStatus& s : manage->npcStatus) n += s.hasMovedIn ? 1 : 0;
    return n;
}

bool NPCManager::isDayOff(int npcNo, int weekday) {
    const NPCDetails* d = NPCDetails::get(npcNo);
    // Weekdays count from 1 while the array counts from 0: weekday 1 reads entry 0 and weekday 7
    // reads entry 6. The range test comes first, so 0 or 8 answers false without touching the
    // array.
    return d && weekday >= 1 && weekday <= 7 && d->dayOff[static_cast<std::size_t>(weekday - 1)];
}

// setUpNPCAgent refuses a second agent for the same number, so the first match is the only one.
// The list keeps ownership, and returnGuestNPCs may drop the agent later.
NPCMapAgent* NPCManager::getMapAgentForNPC(int npcId) const {
    for (const auto& agent : npcsOnMap)
        if (agent->npcId == npcId) return agent.get();
    return nullptr;
}

NPCMapAgent* NPCManager::getNPCMapAgentForNPC(int npcId) { return manage ? manage->getMapAgentForNPC(npcId) : nullptr; }

// Null means either that the resident has no map agent or that its agent has no live body at
// present.
NPCAI* NPCManager::returnLiveAgentWithNPCId(int NPCId) const {
    NPCMapAgent* agent = getMapAgentForNPC(NPCId);
    return agent ? agent->activeNPC.get() : nullptr;
}

NPCAI* NPCManager::getVendorNPC(Locations worksAt) const {
    const int i = index(worksAt);
    // The index is checked before it reaches the array; a valid work place with no keeper
    // registered still gives null.
    return validLocation(i) ? vendorNPCs[static_cast<std::size_t>(i)].get() : nullptr;
}

void NPCManager::setNPCInSideBuilding(int npcId, Locations location) {
    if (NPCMapAgent* agent = getMapAgentForNPC(npcId)) agent->setBuildingCurrentlyIn(location);
}

void NPCManager::clearAllActiveNPCWantToWalkIntoForBandStand() {
    NPCBuildingDoors* stand = TownManager::shopFloor(index(Locations::BandStand));
    if (!stand) return;
    for (auto& agent : npcsOnMap) agent->clearLastWalkedIntoAndWantToWalkInto(stand);
}

REGISTER_BEHAVIOUR(NPCManager)

} // namespace fm
