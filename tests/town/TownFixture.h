#pragma once
// The town's managers on a fresh scene with the shipped catalogue, objects and residents: enough to
// rate the town, keep its debt and deeds, and save them, without a window or a connection.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCManager.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "support/ManagersScene.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/market/MarketPlaceManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {

class TownTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        root->add<MapStorer>();
        pockets = root->add<Inventory>();
        roster = root->add<NPCManager>();
        town = root->add<TownManager>();
        deeds = root->add<DeedManager>();
        market = root->add<MarketPlaceManager>();
        deeds->deedsUnlockedOnStart = {"baseTentDeed"};
        sharer = Scene::current().create("Sharer")->add<NetworkMapSharer>();
        Engine::frame(1.0f / 60);
        world->onTileMap.fill(-1);
    }

    int item(const char* key) const { return pockets->idOfKey(key); }
    /// Puts a deed's building site on the map with its origin at (x, y).
    void placeSite(const char* deedKey, int x, int y) {
        const InventoryItem* deed = pockets->item(item(deedKey));
        ASSERT_TRUE(deed);
        world->onTileMap(x, y) = ObjectTables::objectId(deed->placeable);
    }
    static const SaveRecordEntry& record(const std::string& key) {
        for (const SaveRecordEntry& e : SaveRecordRegistry::all())
            if (e.key == key) return e;
        throw std::runtime_error("no save record " + key);
    }

    Inventory* pockets = nullptr;
    NPCManager* roster = nullptr;
    TownManager* town = nullptr;
    DeedManager* deeds = nullptr;
    MarketPlaceManager* market = nullptr;
    NetworkMapSharer* sharer = nullptr;
};

} // namespace fm::test
