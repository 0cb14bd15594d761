// The roster's days: start-up on the host, the one-second tick of the map agents, moving in, the
// start of each day and the request reset of the day change.
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/looks/VillagerLooks.h"
#include "residents/map/NPCMapAgent.h"
#include "residents/schedule/NPCSchedual.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "town/market/MarketPlaceManager.h"
#include "world/grid/WorldManager.h"

#include <chrono>

namespace fm {

namespace {

/// The tile of the island's spawn point: half its world x and z, truncated toward zero.
ivec2 spawnTile() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return {0, 0};
    return {math::truncate(world->spawnPos.x * 0.5f), math::truncate(world->spawnPos.z * 0.5f)};
}

} // namespace

void NPCManager::startNPCs() {
    if (manage) manage->startRoutine(manage->startUpDelay(), "startUp");
}

void NPCManager::giveSchedulesForDate(int day, int week, int month) {
    ScheduleManager::giveNpcsNewDaySchedual(day, week, month);
}

Routine NPCManager::startUpDelay() {
    co_await seconds(0.25);
    const WorldManager* world = WorldManager::instance();
    if (world) ScheduleManager::giveNpcsNewDaySchedual(world->day, world->week, world->month);
    const ivec2 tile = spawnTile();
    for (int i = 0; i < static_cast<int>(npcStatus.size()); ++i)
        if (npcStatus[static_cast<std::size_t>(i)].hasMovedIn && !getMapAgentForNPC(i))
            setUpNPCAgent(i, tile.x, tile.y);
    MarketPlaceManager::getNpcOnLoad();
    if (!tick_.running()) tick_ = startRoutine(agentTick(), "agentTick");
    StartNewDay(false);
    TownManager::checkIfFirstConnect();
}

Routine NPCManager::agentTick() {
    co_await seconds(1);
    for (;;) {
        co_await seconds(1);
        tickAgents();
    }
}

void NPCManager::tickAgents() {
    const auto start = std::chrono::steady_clock::now();
    // An agent's tick may hand its resident over, but never adds or removes agents.
    for (std::size_t i = 0; i < npcsOnMap.size(); ++i) npcsOnMap[i]->movePosition();
    lastTickMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void NPCManager::setUpNPCAgent(int npcId, int xPos, int yPos) {
    if (npcId < 0 || npcId >= NPCDetails::count()) return;
    if (getMapAgentForNPC(npcId)) {
        log::warn("Tried to create a map agent for NPC that already has one");
        return;
    }
    npcsOnMap.push_back(std::make_shared<NPCMapAgent>(npcId, xPos, yPos));
}

void NPCManager::moveInNPC(int NPCId) {
    NPCStatus* s = status(NPCId);
    if (!s) return;
    s->moveInNPC();
    VillagerLooks::generateOnMoveIn(NPCId);
    if (!getMapAgentForNPC(NPCId)) {
        const ivec2 tile = spawnTile();
        setUpNPCAgent(NPCId, tile.x, tile.y);
    }
}

void NPCManager::returnGuestNPCs() {
    std::vector<NPCMapAgent*> guests;
    for (auto& agent : npcsOnMap)
        if (!hasMovedIn(agent->npcId)) guests.push_back(agent.get());
    for (NPCMapAgent* guest : guests) {
        // The visitor's body may still be about for the rest of this frame: it must not read the
        // agent that is being dropped.
        if (NPCAI* live = guest->activeNPC.get()) {
            giveBackNpcDontSave(*live);
            live->myManager = nullptr;
        }
        std::erase_if(npcsOnMap, [guest](const auto& a) { return a.get() == guest; });
    }
}

void NPCManager::StartNewDay(bool useTomorrowsDate) {
    const WorldManager* world = WorldManager::instance();
    const int day = useTomorrowsDate ? RealWorldTimeLight::getTomorrowsDay() : world ? world->day : 1;
    const int week = useTomorrowsDate ? RealWorldTimeLight::getTomorrowsWeek() : world ? world->week : 1;
    const int month = useTomorrowsDate ? RealWorldTimeLight::getTomorrowsMonth() : world ? world->month : 1;
    ScheduleManager::giveNpcsNewDaySchedual(day, week, month);
    for (std::size_t i = 0; i < npcsOnMap.size(); ++i) {
        NPCMapAgent& agent = *npcsOnMap[i];
        agent.setNewDayDesire(useTomorrowsDate);
        agent.setFollowing(nullptr);
        if (NPCAI* live = agent.activeNPC.get()) {
            live->followingNetId = 0;
            live->talkingTo = 0;
            if (live->doesTask) live->doesTask->npcStartNewDay();
        }
        if (NPCStatus* s = status(agent.npcId)) s->clearDailyFlags();
        agent.warpNpcInside();
    }
}

void NPCManager::resetNPCRequestsForNewDay() {
    for (int i = 0; i < static_cast<int>(npcStatus.size()); ++i) {
        NPCStatus& s = npcStatus[static_cast<std::size_t>(i)];
        NPCRequest* request = NPCRequest::of(i);
        // A job taken and not done, including one taken and then turned down, costs friendship.
        const bool unfinished =
            (request && request->CheckIfUnfinishedRequestToday()) || (s.acceptedRequest && !s.completedRequest);
        if (unfinished) {
            log::info("Accepted request was not filled for NPC: {}", i);
            s.addToRelationshipLevel(-2);
        }
        if (s.relationshipLevel > 94 && !s.hasBeenTalkedToToday && !s.completedRequest) {
            log::info("Didn't interact with the NPC today {}", i);
            s.addToRelationshipLevel(-1);
        }
        s.acceptedRequest = false;
        s.completedRequest = false;
        if (request) request->endOfDay();
        // Every peer clears the day's flags of every resident, whether or not the host has it on the
        // island today, so that tomorrow's talks count afresh for guests too.
        s.clearDailyFlags();
    }
}

} // namespace fm
