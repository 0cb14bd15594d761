// The tractor working a field, by real input: the vehicle Interact button cycles the attachments as
// far as the licence allows, the cultivator tills the rows it crosses (and clears the grass on them),
// the planter sows from the quick slot until the seeds run out, and the harvester gathers the crops
// once they are ripe. The swap rule is checked alone first, with the levels a bad request could send.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/Licence.h"
#include "progression/licences/LicenceManager.h"
#include "support/FaultWatch.h"
#include "vehicles/Tractor.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileTypes.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

using namespace toys;
using namespace vehicles;

TEST(TractorRules, SwapsCycleUpToTheLicenceAndNeverPastThePlanter) {
    const struct {
        int current, level, next;
    } swaps[] = {{0, 0, 0}, {0, 2, 1}, {1, 2, 2},  {2, 2, 0},  {2, 3, 3},
                 {3, 3, 0}, {3, 4, 0}, {3, 99, 0}, {0, -5, 0}, {1, 1, 0}};
    for (const auto& c : swaps)
        EXPECT_EQ(Tractor::nextAttachment(c.current, c.level), c.next) << c.current << " at level " << c.level;
}

/// Tiles the tractor's work points have passed over, gathered frame by frame.
struct Tracks {
    std::set<std::pair<int, int>> tiles;
    void note(const Tractor& tractor) {
        for (const Ref<Object>& point : tractor.harvestableSpot)
            if (point)
                tiles.emplace(math::roundHalfEven(point->position().x * 0.5f),
                              math::roundHalfEven(point->position().z * 0.5f));
    }
    int count(const std::function<bool(int, int)>& is) const {
        int n = 0;
        for (const auto& [x, y] : tiles) n += is(x, y);
        return n;
    }
};

/// Drives with the keys held for `frames` frames, noting the tiles crossed.
void drive(const Frame& frame, Tractor& tractor, Tracks& tracks, const std::string& key, int frames) {
    Input::simulate("<Mouse>/leftButton", 1);
    Input::simulate(key, 1);
    for (int i = 0; i < frames; ++i) {
        frame();
        tracks.note(tractor);
    }
    Input::simulate(key, 0);
    for (int i = 0; i < 40; ++i) {
        frame();
        tracks.note(tractor);
    }
    Input::simulate("<Mouse>/leftButton", 0);
    for (int i = 0; i < 20; ++i) frame();
}

TEST(VehicleTractor, TheTractorCyclesItsAttachmentsTillsSowsUntilTheSeedsRunOutAndHarvests) {
    FaultWatch faults;
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    auto& world = *WorldManager::instance();
    LicenceManager::licence(Tractor::licenceType)->currentLevel = 3;
    const ivec2 field = openFieldNearDock();
    ASSERT_NE(field, ivec2(-1));

    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(0, 0, 8), 180));
    holdItem("furrowTractor", 1);
    Vehicle* vehicle = putDownHeldVehicle(frame);
    ASSERT_TRUE(vehicle);
    auto* tractor = vehicle->object().get<Tractor>();
    ASSERT_TRUE(tractor);
    const vec3 wheel = vehicle->driversPos->position();
    ASSERT_TRUE(standAt(frame, *host,
                        vec3(wheel.x, vehicle->object().position().y, wheel.z) + vehicle->object().right() * 1.6f,
                        math::eulerAngles(vehicle->object().rotation()).y - 90));
    ASSERT_TRUE(getIn(frame, *vehicle));
    EXPECT_EQ(tractor->attached.get(), Tractor::None) << "nothing fitted when first driven";
    EXPECT_FALSE(tractor->attachmentHolder->activeSelf());

    // Interact cycles None -> harvester -> cultivator -> planter -> None at level 3, and the lamps follow.
    std::string cycle;
    for (int i = 0; i < 4; ++i) {
        for (int f = 0; f < 50; ++f) frame();
        tapKey(frame, "<Keyboard>/f");
        for (int f = 0; f < 10; ++f) frame();
        cycle += std::to_string(tractor->attached.get());
    }
    EXPECT_EQ(cycle, "1230");
    for (const Ref<TractorLight>& light : tractor->lights)
        EXPECT_EQ(light->onPart->activeSelf(), light->myId == 0) << "lamp " << light->myId;
    const auto fit = [&](int wanted) {
        for (int i = 0; i < 4 && tractor->attached.get() != wanted; ++i) {
            for (int f = 0; f < 50; ++f) frame();
            tapKey(frame, "<Keyboard>/f");
            // The swap takes a moment before the attachment works.
            for (int f = 0; f < 50; ++f) frame();
        }
        return tractor->attached.get() == wanted;
    };

    // The cultivator tills what it crosses and takes the grass off those tiles.
    ASSERT_TRUE(fit(Tractor::Cultivator));
    EXPECT_TRUE(tractor->attachmentsToShow[Tractor::Cultivator]->activeSelf());
    Tracks tilled;
    drive(frame, *tractor, tilled, "<Keyboard>/w", 100);
    const auto isTilled = [&](int x, int y) {
        const int g = world.tileTypeMap(x, y);
        return g == TileTypes::TilledDirt || g == TileTypes::WetTilledDirt;
    };
    const auto isLevel = [&](int x, int y) {
        return std::abs(static_cast<float>(world.heightMap(x, y)) - vehicle->object().position().y) <= 1.5f;
    };
    const int crossed = tilled.count(isLevel);
    EXPECT_GE(crossed, 6) << "the tractor drove over a few rows";
    EXPECT_GE(tilled.count(isTilled), crossed - 2) << "of " << crossed << " level tiles crossed";
    EXPECT_EQ(tilled.count([&](int x, int y) {
        const TileObjectSettings* on = world.settingsOf(world.onTileMap(x, y));
        return isTilled(x, y) && on && on->isGrass;
    }),
              0)
        << "no grass is left on a tilled tile";

    // Back over the furrows with the planter and three seeds: three are sown, then the slot is empty.
    ASSERT_TRUE(fit(Tractor::Planter));
    holdItem("sunpodSeeds", 3);
    Tracks sown;
    drive(frame, *tractor, sown, "<Keyboard>/s", 200);
    const int crop = ObjectTables::objectId("sunpodCrop");
    std::set<std::pair<int, int>> worked = tilled.tiles;
    worked.insert(sown.tiles.begin(), sown.tiles.end());
    int planted = 0;
    for (const auto& [x, y] : worked) planted += world.onTileMap(x, y) == crop;
    EXPECT_EQ(planted, 3);
    EXPECT_EQ(Inventory::instance()->invSlots[0].itemNo, -1) << "the seeds ran out";

    // Ripe now; the harvester gathers them as it drives over them again.
    for (const auto& [x, y] : worked)
        if (world.onTileMap(x, y) == crop) NetworkMapSharer::Instance->RpcGiveOnTileStatus(3, x, y);
    for (int f = 0; f < 5; ++f) frame();
    ASSERT_TRUE(fit(Tractor::Harvester));
    Tracks harvested;
    drive(frame, *tractor, harvested, "<Keyboard>/w", 140);
    // A sunpod vine bears again after picking: it steps back two stages. What fell was swept up.
    int picked = 0, missed = 0;
    for (const auto& [x, y] : harvested.tiles) {
        if (world.onTileMap(x, y) != crop) continue;
        picked += world.onTileStatusMap(x, y) == 1;
        missed += world.onTileStatusMap(x, y) == 3;
    }
    EXPECT_GE(picked, 1);
    EXPECT_EQ(missed, 0) << "no ripe crop the harvester crossed is left";
    const Inventory* pockets = Inventory::instance();
    EXPECT_TRUE(stepUntil(
        frame, [&] { return pockets->getAmountOfItemInAllSlots(pockets->idOfKey("sunpod")) > 0; }, 240))
        << "the harvest was swept into the pockets";
    tapKey(frame, "<Keyboard>/e");
    closeIsland();
}

} // namespace
} // namespace fm::test
