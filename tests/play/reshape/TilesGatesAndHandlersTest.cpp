// Gates on the shipped island: the leaf swings open and shut with the tile's status, a resident
// walking through opens it only while near, and the smaller tile calls (an item set into an object,
// a colour variant, an instant-growth burst) write what they should and refuse what they cannot show.
#include "WorkStage.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "multiplayer/records/MapRecords.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/FurnitureStatus.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

struct Gates : ::testing::Test {
    FaultWatch faults;
    WorkStage stage;
    WorldManager* w = nullptr;
    NetworkMapSharer* sharer = nullptr;
    ivec2 gate{-1};
    int gateId = -1;

    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        w = WorldManager::instance();
        sharer = NetworkMapSharer::Instance;
        gate = PlayerStage::landNear(WorldManager::tileOf(stage.player().object().position()), 4);
        ASSERT_NE(gate, ivec2(-1));
        ASSERT_TRUE(stage.placeOnTile(gate + ivec2(-3, 0)));
        gateId = ObjectTables::objectId("driftwoodGatePlaced");
        w->rotationMap(gate.x, gate.y) = 1;
        sharer->RpcUpdateOnTileObject(gateId, gate.x, gate.y);
        ASSERT_TRUE(waitFor([&] { return leaf() != nullptr; }, 120));
    }
    void run(int frames) { stage.game().step(frames); }
    bool waitFor(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            run(1);
        }
        return done();
    }
    OnOffTile* leaf() const {
        TileObjectView* view = w->findTileObjectInUse(gate.x, gate.y);
        return view ? view->object().get<OnOffTile>() : nullptr;
    }
    bool showsOpen() const { return leaf() && std::abs(leaf()->leafYaw() - OnOffTile::kOpenYaw) < 0.01f; }
    bool showsShut() const { return leaf() && std::abs(leaf()->leafYaw()) < 0.01f; }
};

TEST_F(Gates, TheLeafSwingsWithTheStatusAndAPassingResidentOpensItOnlyWhileNear) {
    OnOffTile* onOff = leaf();
    ASSERT_TRUE(onOff->leaf) << "the gate's model has a leaf part to swing";
    EXPECT_TRUE(showsShut());
    EXPECT_TRUE(onOff->isGate);

    sharer->RpcOpenCloseTile(gate.x, gate.y, 1);
    EXPECT_TRUE(waitFor([&] { return showsOpen(); }, 60));
    EXPECT_EQ(w->onTileStatusMap(gate.x, gate.y), 1);
    // Half-way through a swing the leaf stands between its two poses.
    sharer->RpcOpenCloseTile(gate.x, gate.y, 0);
    run(12);
    EXPECT_FALSE(showsOpen());
    EXPECT_FALSE(showsShut());
    EXPECT_TRUE(waitFor([&] { return showsShut(); }, 60));

    // Someone unknown to this peer opens nothing.
    sharer->RpcNPCOpenGate(gate.x, gate.y, 987654u);
    run(40);
    EXPECT_TRUE(showsShut());

    // A walker a tile away holds the gate open; the status stays shut throughout.
    auto* walker = stage.player().object().get<NetworkIdentity>();
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(stage.placeOnTile(gate + ivec2(-1, 0)));
    sharer->RpcNPCOpenGate(gate.x, gate.y, walker->netId());
    EXPECT_TRUE(waitFor([&] { return showsOpen(); }, 60));
    run(30);
    EXPECT_TRUE(showsOpen());
    EXPECT_EQ(w->onTileStatusMap(gate.x, gate.y), 0);
    ASSERT_TRUE(stage.placeOnTile(gate + ivec2(-4, 0)));
    EXPECT_TRUE(waitFor([&] { return showsShut(); }, 60));

    // When a player opens it while the walker passes, it stays open after the walker has gone.
    ASSERT_TRUE(stage.placeOnTile(gate + ivec2(-1, 0)));
    sharer->RpcNPCOpenGate(gate.x, gate.y, walker->netId());
    sharer->RpcOpenCloseTile(gate.x, gate.y, 1);
    run(20);
    ASSERT_TRUE(stage.placeOnTile(gate + ivec2(-4, 0)));
    run(60);
    EXPECT_TRUE(showsOpen());
}

TEST_F(Gates, ItemsSetIntoObjectsColourVariantsAndGrowthBurstsWriteOnlyWhatTheyCanShow) {
    // Into a gate, which names nothing it takes, any status goes.
    sharer->RpcPlaceItemOnToTileObject(3, gate.x, gate.y);
    run(3);
    EXPECT_EQ(w->onTileStatusMap(gate.x, gate.y), 3);
    // Onto an empty tile, nothing goes.
    const ivec2 empty = gate + ivec2(0, 2);
    w->onTileMap(empty.x, empty.y) = -1;
    const int emptyStatus = w->onTileStatusMap(empty.x, empty.y);
    sharer->RpcPlaceItemOnToTileObject(2, empty.x, empty.y);
    run(3);
    EXPECT_EQ(w->onTileStatusMap(empty.x, empty.y), emptyStatus);

    // A colour variant replaces a placed object and keeps its status; an empty tile or an unknown
    // object is left alone.
    const int other = ObjectTables::objectId("bambooGatePlaced");
    sharer->RpcChangeTileObjectToColourVarient(other, 2, gate.x, gate.y, -1, -1);
    run(3);
    EXPECT_EQ(w->onTileMap(gate.x, gate.y), other);
    EXPECT_EQ(w->onTileStatusMap(gate.x, gate.y), 3);
    sharer->RpcChangeTileObjectToColourVarient(other, 2, empty.x, empty.y, -1, -1);
    sharer->RpcChangeTileObjectToColourVarient(99999, 2, gate.x, gate.y, -1, -1);
    run(3);
    EXPECT_EQ(w->onTileMap(empty.x, empty.y), -1);
    EXPECT_EQ(w->onTileMap(gate.x, gate.y), other);

    // The growth burst releases the tile's lock.
    w->lockTileClient(gate.x, gate.y);
    sharer->RpcUseInstagrow(gate.x, gate.y);
    run(3);
    EXPECT_FALSE(w->checkTileClientLock(gate.x, gate.y));
}

TEST_F(Gates, AChestLiftsItsLidWhileOpenOnEveryKindOfChest) {
    for (const char* key : {"woodenChestPlaced", "pineChest"}) {
        const ivec2 at = gate + ivec2(0, 1);
        sharer->RpcUpdateOnTileObject(-1, at.x, at.y);
        run(2);
        sharer->RpcUpdateOnTileObject(ObjectTables::objectId(key), at.x, at.y);
        ShowObjectOnStatusChange* look = nullptr;
        ASSERT_TRUE(waitFor(
            [&] {
                TileObjectView* view = w->findTileObjectInUse(at.x, at.y);
                look = view ? view->object().get<ShowObjectOnStatusChange>() : nullptr;
                return look != nullptr;
            },
            120))
            << key;
        EXPECT_TRUE(look->isChest && look->lid) << key;
        EXPECT_EQ(look->lidPitch(), 0) << key;
        sharer->RpcGiveOnTileStatus(1, at.x, at.y);
        EXPECT_TRUE(waitFor([&] { return look->lidPitch() == ShowObjectOnStatusChange::kLidOpenPitch; }, 60)) << key;
        sharer->RpcGiveOnTileStatus(0, at.x, at.y);
        EXPECT_TRUE(waitFor([&] { return look->lidPitch() == 0; }, 60)) << key;
    }
}

TEST_F(Gates, ABedDrawsItsCoverUpWhileSomeoneLiesInIt) {
    const ivec2 at = gate + ivec2(0, 1);
    sharer->RpcUpdateOnTileObject(-1, at.x, at.y);
    run(2);
    w->rotationMap(at.x, at.y) = 1;
    sharer->RpcUpdateOnTileObject(ObjectTables::objectId("strawBedPlaced"), at.x, at.y);
    FurnitureStatus* bed = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            TileObjectView* view = w->findTileObjectInUse(at.x, at.y);
            bed = view ? view->object().get<FurnitureStatus>() : nullptr;
            return bed != nullptr;
        },
        120));
    ASSERT_TRUE(bed->cover && bed->noCover);
    const auto shown = [](const Ref<Object>& part) { return part->localScale().y > 0.5f; };
    EXPECT_FALSE(shown(bed->cover));
    EXPECT_TRUE(shown(bed->noCover));
    sharer->RpcSitDown(1, at.x, at.y, -1, -1);
    run(3);
    EXPECT_EQ(w->onTileStatusMap(at.x, at.y), 1);
    EXPECT_TRUE(shown(bed->cover));
    EXPECT_FALSE(shown(bed->noCover));
    sharer->RpcGetUp(0, at.x, at.y, -1, -1);
    run(3);
    EXPECT_FALSE(shown(bed->cover));
    EXPECT_TRUE(shown(bed->noCover));
}

TEST_F(Gates, ACobbleBridgeSpansAStreamAndShowsItsDeck) {
    const int cobble = ObjectTables::objectId("cobbleBridge");
    const ivec2 bank = gate + ivec2(-2, 3);
    const int h = w->heightMap(bank.x, bank.y);
    for (int i = 0; i < 5; ++i) {
        const bool wet = i >= 1 && i <= 3;
        w->heightMap(bank.x + i, bank.y) = wet ? -1 : h;
        w->waterMap(bank.x + i, bank.y) = wet;
        w->onTileMap(bank.x + i, bank.y) = -1;
    }
    const auto& rules = w->allObjectSettings[static_cast<std::size_t>(cobble)];
    ASSERT_TRUE(rules.checkIfBridgeCanBePlaced(bank.x, bank.y, 4));
    sharer->RpcPlaceBridgeTiledObject(cobble, bank.x, bank.y, 4, 5);
    run(5);
    EXPECT_EQ(w->onTileMap(bank.x, bank.y), cobble);
    for (int i = 1; i < 5; ++i) EXPECT_LT(w->onTileMap(bank.x + i, bank.y), -1) << i;
    EXPECT_EQ(w->onTileStatusMap(bank.x, bank.y), 5);
    EXPECT_TRUE(waitFor([&] { return w->findTileObjectInUse(bank.x, bank.y) != nullptr; }, 60));
}

TEST_F(Gates, AMoundDugWithNoDiggerAndItemsOnTopWithNoPlaceToSitAreHandledQuietly) {
    // An explosion digs with no connection: the find is made and the mound goes, with nobody to tell.
    const ivec2 mound = gate + ivec2(0, -2);
    w->onTileMap(mound.x, mound.y) = 30;
    w->onTileChunkHasChanged(mound.x, mound.y);
    sharer->changeTileHeight(-1, mound.x, mound.y, kNoConnection);
    run(5);
    EXPECT_NE(w->onTileMap(mound.x, mound.y), 30);

    // Items on top that arrive for an object without places to set them, naming an unknown object
    // or a place before the first, are not kept.
    ASSERT_TRUE(ItemOnTopManager::manage);
    const auto before = ItemOnTopManager::manage->onTopItems;
    const auto send = [&](ItemOnTop item) {
        sharer->TargetGiveChunkOnTopDetails(Network::localConnection(), std::vector<ItemOnTop>{item});
        run(2);
    };
    ItemOnTop onGate;
    onGate.sittingOnX = gate.x;
    onGate.sittingOnY = gate.y;
    onGate.itemId = gateId;
    send(onGate);
    ItemOnTop unknown = onGate;
    unknown.itemId = 99999;
    send(unknown);
    ItemOnTop negative = onGate;
    negative.onTopPosition = -1;
    send(negative);
    EXPECT_EQ(ItemOnTopManager::manage->onTopItems, before);
}

} // namespace
} // namespace fm::test
