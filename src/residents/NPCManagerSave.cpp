// The residents' save record "npc": this peer's statuses with every resident, in its own player file.
#include "engine/core/Fields.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/looks/VillagerLooks.h"
#include "save/SaveRecordRegistry.h"

#include <algorithm>

namespace fm {

namespace {

struct NPCsave {
    std::vector<NPCStatus> savedStatuses;
    /// The generated villagers' drawn looks, by resident number.
    std::vector<NPCInventory> npcInvs;
    FIELDS(savedStatuses, npcInvs)

    /// A save made with more or fewer residents than today's definitions applies to the numbers both
    /// have; a friendship outside 0..105 (an edited file) is brought back inside.
    void loadNpcs() const {
        NPCManager* roster = NPCManager::manage;
        if (!roster) return;
        const std::size_t common = std::min(savedStatuses.size(), roster->npcStatus.size());
        for (std::size_t i = 0; i < common; ++i) {
            NPCStatus s = savedStatuses[i];
            s.relationshipLevel = std::clamp(s.relationshipLevel, 0, NPCStatus::maxRelationship);
            s.hasBeenTalkedToToday = false;
            // Jobs are never saved: a job taken before saving is not waiting (nor costing) after a load.
            s.acceptedRequest = s.completedRequest = false;
            roster->npcStatus[i] = std::move(s);
        }
        auto& looks = VillagerLooks::all();
        for (std::size_t i = 0; i < std::min(npcInvs.size(), looks.size()); ++i) {
            looks[i] = npcInvs[i];
            // A villager's looks that fall outside today's look tables (an edited file, or tables
            // since shortened) would dress it one way here and be refused by every guest: it is
            // drawn again from the world seed, as it was when it moved in.
            const NPCDetails* d = NPCDetails::get(static_cast<int>(i));
            if (looks[i].isVillager && d && CharacterCreatorScript::create &&
                !looks[i].fitsTables(static_cast<int>(d->randomNames.size()))) {
                const int seed = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->seed.get() : 0;
                looks[i] = drawVillagerLooks(static_cast<int>(i), seed, static_cast<int>(d->randomNames.size()));
            }
            looks[i].hasBeenRequested = true;
            VillagerLooks::applyIdentity(static_cast<int>(i));
        }
    }
};

struct Registration {
    Registration() {
        SaveRecordRegistry::add<NPCsave>(
            "npc", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
            [](NPCsave& record) {
                if (NPCManager::manage) record.savedStatuses = NPCManager::manage->npcStatus;
                record.npcInvs = VillagerLooks::all();
            },
            [](const NPCsave& record) { record.loadNpcs(); });
    }
};

} // namespace

void registerResidentSave() { static Registration once; }

} // namespace fm
