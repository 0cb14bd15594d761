/*
 * Holds one milestone per task kind, stored so that the kind number is its index in `milestones`.
 * Thresholds, rewards and display text come from a built-in table laid over a default ladder,
 * while names and pictures come from data rows. Reported actions raise a counter, and crossing a
 * threshold starts a notification and updates the marker dots. The calls at the end turn digging,
 * burying and harvesting into task kinds and report them to `DailyTaskGenerator`.
 */
#include "progression/milestones/MilestoneManager.h"

#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "progression/ProgressData.h"
#include "progression/milestones/MilestoneInfo.h"
#include "progression/pedia/PediaManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

MilestoneManager* MilestoneManager::manage = nullptr;

REGISTER_BEHAVIOUR(MilestoneManager)

namespace {
/// Thresholds, reward and display of the kinds that differ from the default ladder.
struct Ladder {
    std::vector<int> kinds;
    std::vector<int> thresholds;
    int reward;
    const char* prefix = "";
    const char* suffix = "";
};

const std::vector<Ladder>& ladders() {
    static const std::vector<Ladder> table = {
        {{1}, {100, 500, 1000, 2000}, 50},
        {{6, 62, 79, 83, 97}, {5000, 20000, 100000, 250000, 500000, 1000000, 5000000}, 200, "", "m"},
        {{7, 8}, {10000, 50000, 100000, 500000, 1500000}, 250, "<sprite=11>"},
        {{20}, {50, 250, 1000, 5000}, 50},
        {{38, 70}, {1, 10, 20, 50, 100}, 100},
        {{41, 53, 66}, {1, 10, 50, 100, 200}, 200},
        {{42, 57}, {1, 10, 50, 100, 200}, 100},
        {{43, 45, 48, 49}, {1}, 100},
        {{44}, {50, 100, 500}, 100},
        {{46}, {1, 15, 50}, 100},
        {{47}, {1, 2, 3}, 750},
        {{50}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 250},
        {{51}, {5, 50, 250, 500, 1000}, 100},
        {{52}, {1, 25, 100, 500, 1000}, 100},
        {{54, 55}, {5, 10, 20, 25, 35}, 100},
        {{60}, {25, 100, 250, 1000, 5000}, 100},
        {{63}, {1}, 200},
        {{64}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1000, "<sprite=11>", ",000,000"},
        {{65}, {1, 5, 10}, 200},
        {{71}, {1, 5, 10}, 100},
        {{67, 68, 69, 84, 90, 92}, {1, 10, 20, 50}, 200},
        {{88, 93}, {1, 10, 20, 50}, 250},
        {{100}, {1, 10, 20, 50}, 500},
        {{72}, {1, 10, 20, 50, 100}, 400},
        {{75, 101}, {1}, 500},
        {{81, 99}, {1}, 250},
        {{78}, {10, 50, 200, 500, 1000}, 100},
        {{82}, {20}, 100},
        {{89}, {1, 10, 20}, 250},
        {{96, 98}, {1, 2, 3}, 500},
    };
    return table;
}

} // namespace

const std::vector<MilestoneInfo>& MilestoneInfo::all() {
    // Read once, on the first call. The rows then live until the program ends, so pointers handed
    // out by `of` stay valid.
    static const std::vector<MilestoneInfo> rows = readProgressRows<MilestoneInfo>(MilestoneInfo::file);
    return rows;
}

const MilestoneInfo* MilestoneInfo::of(int kind) {
    // The first matching row wins if a kind is listed twice; a kind with no row gives null, which
    // callers must handle.
    for (const auto& row : all())
        if (row.kind == kind) return &row;
    return nullptr;
}

void MilestoneManager::onCreate() {
    manage = this;
    milestones.clear();
    // Kinds are added in order from 0, which makes each kind equal its index; lookups elsewhere
    // depend on this.
    for (int kind = 0; kind < kindCount; ++kind) milestones.emplace_back(kind);
    refreshMilestoneAmounts();
}

void MilestoneManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void MilestoneManager::onStart() {
    buildPage();
    buildNotification();
    refreshList(false);
    checkIfNeedNotification();
}

void MilestoneManager::refreshMilestoneAmounts() {
    // Every milestone goes back to the default first, so a kind absent from the table does not
    // keep the ladder or wording it held before.
    for (Milestone& m : milestones) {
        m.changeAmountPerLevel({10, 50, 250, 1000});
        m.changeRewardAmount(100);
        m.setPreffix({});
        m.setSuffix({});
    }
    for (const Ladder& ladder : ladders())
        for (int kind : ladder.kinds) {
            if (kind < 0 || kind >= static_cast<int>(milestones.size())) continue;
            Milestone& m = milestones[kind];
            // The setter takes its vector by value, so the shared table is copied and stays
            // intact.
            m.changeAmountPerLevel(ladder.thresholds);
            m.changeRewardAmount(ladder.reward);
            m.setPreffix(ladder.prefix);
            m.setSuffix(ladder.suffix);
        }
    // Claimed levels never exceed the ladder, whatever an old record held.
    for (Milestone& m : milestones)
        m.currentLevel = std::clamp(m.currentLevel, 0, static_cast<int>(m.pointsPerLevel.size()));
}

void MilestoneManager::restore(const std::vector<Milestone>& saved) {
    // Matches by position. Extra saved entries are ignored, and a shorter save leaves the
    // remaining milestones as they were.
    for (std::size_t i = 0; i < saved.size() && i < milestones.size(); ++i) {
        milestones[i] = saved[i];
        // The index overrides the saved kind, keeping kind and position equal.
        milestones[i].myTaskType = static_cast<int>(i);
        milestones[i].points = std::max(milestones[i].points, 0);
    }
    updateAfterSave();
    refreshList(false);
    checkIfNeedNotification();
}

void MilestoneManager::doATaskAndCountToMilestone(int type, int addAmount) {
    // Kind 0 is never counted, though it has a slot in the list.
    if (type <= 0 || type >= static_cast<int>(milestones.size())) return;
    Milestone& m = milestones[type];
    // Taken before the points are added, so only the crossing itself notifies. On the default
    // ladder, going from 9 to 10 does; going on from 10 to 60 with nothing claimed does not.
    const bool before = m.checkIfLevelUpAvaliable();
    m.addPoints(addAmount);
    if (!before && m.checkIfLevelUpAvaliable()) startRoutine(waitToNotify(type), "waitToNotify");
    checkIfNeedNotification();
}

int MilestoneManager::getMilestonePointsInt(int milestone) {
    if (!manage || milestone < 0 || milestone >= static_cast<int>(manage->milestones.size())) return 0;
    return manage->milestones[milestone].points;
}

std::string MilestoneManager::getMilestoneName(int kind) {
    const MilestoneInfo* info = MilestoneInfo::of(kind);
    // A missing row and an empty name both fall back to the placeholder, which passes through
    // translation too.
    return TransLoaderHalper::ToTrans(info && !info->name.empty() ? info->name : "Milestone Name");
}

std::string MilestoneManager::getMilestoneDescription(int kind) {
    const MilestoneInfo* info = MilestoneInfo::of(kind);
    return TransLoaderHalper::ToTrans(info && !info->description.empty() ? info->description : "Milestone Desc");
}

std::string MilestoneManager::taskPicture(int kind) {
    const MilestoneInfo* info = MilestoneInfo::of(kind);
    return info && !info->picture.empty() ? info->picture : "icon:1";
}

void MilestoneManager::checkIfNeedNotification() {
    bool claimable = false;
    // One claimable milestone of any kind is enough. The result is applied either way, so the dots
    // also go out once nothing is left to claim or while the journal is locked.
    for (const Milestone& m : milestones) claimable = claimable || m.checkIfLevelUpAvaliable();
    const bool shown = claimable && TownManager::journalUnlocked();
    for (const Ref<Object>& dot : notifications)
        if (dot) dot->setActive(shown);
}

// ------------------------------------------------------------------------------- the host's calls

void MilestoneManager::digUpTreasure(int itemId) {
    // An id of -1 skips only the pedia entry; the dig still counts as a task.
    if (itemId != -1) PediaManager::addCaughtToList(itemId);
    DailyTaskGenerator::doATask(DailyTaskGenerator::DigUpTreasure, 1);
}

void MilestoneManager::buryItem(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    // A task of 0 means burying this item reports nothing.
    if (item && item->assosiatedTask != 0) DailyTaskGenerator::doATask(item->assosiatedTask, 1);
}

void MilestoneManager::harvest(int tileObjectGiving) {
    if (tileObjectGiving < 1) return;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* settings = world ? world->settingsOf(tileObjectGiving) : nullptr;
    // Only objects with growth stages count, and a `milestoneOnHarvest` of 0 reports nothing.
    if (settings && settings->growthStages > 0 && settings->growth.milestoneOnHarvest != 0)
        DailyTaskGenerator::doATask(settings->growth.milestoneOnHarvest, 1);
}

} // namespace fm
