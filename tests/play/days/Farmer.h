#pragma once
// A farming player's hands for the day scenarios: till, sow, water and pick a tile by real input, lie
// down in a bed and sleep through the night's pages until the morning; and the set-up those scenarios
// share (a bed placed on a tile, a dry day).
#include "../reshape/ReshapeStage.h"

#include "engine/input/Input.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/ConversationManager.h"
#include "support/NightWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm::test {

inline int carried(const char* key) {
    Inventory& pockets = *Inventory::instance();
    int n = 0;
    for (const auto& slot : pockets.invSlots)
        if (slot.itemNo == pockets.idOfKey(key)) n += slot.stack;
    return n;
}

inline bool wet(ivec2 t) { return (*WorldManager::instance()).tileTypeMap(t.x, t.y) == 8; }

/// One peer's hands: its frame, its player and the keys it presses.
struct Farmer {
    Frame frame;
    CharMovement* player = nullptr;

    void press(const char* key, int frames = 1) {
        Input::simulate(Input::keyPath(key), 1);
        for (int i = 0; i < frames; ++i) frame();
        Input::simulate(Input::keyPath(key), 0);
        for (int i = 0; i < 12; ++i) frame();
    }

    bool till(ivec2 t) {
        if (!standWestOf(frame, *player, t)) return false;
        holdItem("roughHoe");
        // Kept clear through the whole swing: a flier can come down by the plot at any moment.
        const Frame clearFrame = [&] {
            sendCreaturesOffPlot(t);
            frame();
        };
        return swingUntil(clearFrame, [&] { return (*WorldManager::instance()).tileTypeMap(t.x, t.y) == 7 || wet(t); });
    }
    bool sow(ivec2 t, const char* seeds, const char* crop) {
        if (!standWestOf(frame, *player, t)) return false;
        holdItem(seeds, 3);
        pressUse(frame);
        return stepUntil(
            frame, [&] { return (*WorldManager::instance()).onTileMap(t.x, t.y) == ObjectTables::objectId(crop); },
            240);
    }
    /// Drops `amount` of an item into the machine east of where it stands.
    bool deposit(ivec2 t, const char* key, int amount) {
        if (!standWestOf(frame, *player, t)) return false;
        holdItem(key, amount);
        pressUse(frame);
        return stepUntil(
            frame,
            [&] {
                return (*WorldManager::instance()).onTileStatusMap(t.x, t.y) == Inventory::instance()->idOfKey(key);
            },
            120);
    }
    bool water(ivec2 t) {
        if (!standWestOf(frame, *player, t)) return false;
        holdItem("wateringCan", 20);
        return swingUntil(frame, [&] { return wet(t); });
    }
    /// Stands west of the bed, lies down in it and answers the bed: sleep.
    bool goToBed(ivec2 bed) { return standWestOf(frame, *player, bed) && lieDown(); }
    /// Lies down in the bed east of where it stands and answers the bed: sleep.
    bool lieDown() {
        holdItem("roughHoe");
        press("f", 30);
        CharPickUp& seat = *player->get<CharPickUp>();
        if (!stepUntil(
                frame, [&] { return seat.isLayingDown(); }, 120))
            return false;
        ConversationManager& talk = *ConversationManager::manage;
        if (!stepUntil(
                frame, [&] { return talk.inOptionScreen && !talk.optionButtons.empty(); }, 900))
            return false;
        for (int i = 0; i < 20; ++i) frame();
        press("enter");
        if (!stepUntil(
                frame, [&] { return talk.nextArrowBounce && talk.nextArrowBounce->activeInHierarchy(); }, 600))
            return false;
        for (int i = 0; i < 20; ++i) frame();
        press("enter");
        return true;
    }
    /// Sleeps through the night: the end-of-day pages are confirmed as they come, until the morning.
    bool sleepUntilMorning(int night) {
        const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
        const auto morning = [&] { return sharer.daysChanged == night && !sharer.sleeping; };
        if (!confirmTheNightUntil(frame, morning, 60 * 240)) return false;
        // Up again: out of the bed, free to walk.
        for (int i = 0; i < 40; ++i) frame();
        press("e");
        return stepUntil(
            frame, [] { return Inventory::instance()->CanMoveCharacter(); }, 300);
    }
    /// Picks the plant by the interact button and gathers what falls; the stage it was left at.
    bool pick(ivec2 t, const char* produce, int expected) {
        if (!standWestOf(frame, *player, t)) return false;
        holdItem("roughHoe");
        const int before = (*WorldManager::instance()).onTileStatusMap(t.x, t.y);
        Input::simulate(Input::keyPath("f"), 1);
        const bool picked = stepUntil(
            frame, [&] { return (*WorldManager::instance()).onTileStatusMap(t.x, t.y) < before; }, 300);
        Input::simulate(Input::keyPath("f"), 0);
        // The picking scatters round the plant: step in and gather, a little nearer each time.
        for (int tries = 0; tries < 3 && carried(produce) < expected; ++tries) {
            stepForward(frame, *player, 0.6f);
            Input::simulate(Input::keyPath("f"), 1);
            stepUntil(
                frame, [&] { return carried(produce) >= expected; }, 400);
            Input::simulate(Input::keyPath("f"), 0);
            frame();
        }
        return picked;
    }
};

/// No rain on the island today or tomorrow: the watering can alone wets the ground.
inline void dryWeather() {
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    for (auto* list : {&sharer.todaysWeather, &sharer.tomorrowsWeather})
        for (int i = 0; i < list->size(); ++i) {
            WeatherData pattern = (*list)[i];
            if (!pattern.isRainy && !pattern.isStormy) continue;
            pattern.isRainy = pattern.isStormy = false;
            list->set(i, pattern);
        }
}

inline void placeBed(ivec2 at) {
    WorldManager& w = *WorldManager::instance();
    w.onTileMap(at.x, at.y) = ObjectTables::objectId("strawBedPlaced");
    w.rotationMap(at.x, at.y) = 1;
    w.onTileStatusMap(at.x, at.y) = 0;
    w.onTileChunkHasChanged(at.x, at.y);
    w.addToChunksToRefreshList(at.x, at.y);
}

} // namespace fm::test
