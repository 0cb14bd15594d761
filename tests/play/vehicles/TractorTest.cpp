// The tractor working a field, by real input: the vehicle Interact button cycles the attachments as
// far as the licence allows, the cultivator tills the rows it crosses (and clears the grass on them),
// the planter sows from the quick slot until the seeds run out, and the harvester gathers the crops
// once they are ripe. A guest's tractor tills rows the host sees, and a guest at licence level 2 cycles
// no further than the cultivator. The swap rule is checked alone first, with the levels a bad request
// could send.
#include "VehicleStage.h"

#include "../together/SharedIsland.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/Licence.h"
#include "progression/licences/LicenceManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "vehicles/Tractor.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileTypes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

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

/// Counts, frame by frame, the tractor's changes of attachment and the attachment frame's dips (each
/// time its animator goes into the swap motion): every change should dip, on every peer.
struct SwapWatch {
    const Tractor* tractor = nullptr;
    int fitted = -1;
    bool swapping = false;
    int changes = 0, dips = 0;
    explicit SwapWatch(const Tractor* watched) : tractor(watched), fitted(watched->attached.get()) {}
    void note() {
        const bool now = tractor->attachmentAnimator && tractor->attachmentAnimator->currentState(0) == "Swap";
        dips += now && !swapping;
        swapping = now;
        changes += tractor->attached.get() != fitted;
        fitted = tractor->attached.get();
    }
    std::string counts() const { return fmt::format("{} changes, {} dips", changes, dips); }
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

/// Presses vehicle Interact until the attachment `wanted` is fitted, waiting out each swap.
bool fit(const Frame& frame, Tractor& tractor, int wanted) {
    for (int i = 0; i < Tractor::attachmentCount && tractor.attached.get() != wanted; ++i) {
        for (int f = 0; f < 50; ++f) frame();
        tapKey(frame, "<Keyboard>/f");
        // The swap takes a moment before the attachment works.
        for (int f = 0; f < 50; ++f) frame();
    }
    return tractor.attached.get() == wanted;
}

/// Stands beside the driver's seat facing it and gets in.
bool getInBesideTheWheel(const Frame& frame, CharMovement& player, Vehicle& vehicle) {
    const vec3 wheel = vehicle.driversPos->position();
    return standAt(frame, player,
                   vec3(wheel.x, vehicle.object().position().y, wheel.z) + vehicle.object().right() * 1.6f,
                   math::eulerAngles(vehicle.object().rotation()).y - 90) &&
           getIn(frame, vehicle);
}

bool tilledGround(int x, int y) {
    const int g = WorldManager::instance()->tileTypeMap(x, y);
    return g == TileTypes::TilledDirt || g == TileTypes::WetTilledDirt;
}

std::string tileList(const Tracks& tracks) {
    std::string out;
    for (const auto& [x, y] : tracks.tiles) out += fmt::format("{} {};", x, y);
    return out;
}

std::vector<ivec2> parseTiles(const std::string& list) {
    std::vector<ivec2> out;
    ivec2 t;
    for (std::size_t at = 0; std::sscanf(list.c_str() + at, "%d %d;", &t.x, &t.y) == 2;) {
        out.push_back(t);
        at = list.find(';', at) + 1;
    }
    return out;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    LicenceManager::licence(Tractor::licenceType)->currentLevel = 2;
    Tractor* tractor = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (tractor = Scene::current().findObjectOfType<Tractor>()) != nullptr; }, 600));
    Vehicle& vehicle = *tractor->connectedVehicle;
    SwapWatch swaps(tractor);
    const Frame frame = [&] {
        me.step();
        swaps.note();
    };
    ASSERT_TRUE(getInBesideTheWheel(frame, *player, vehicle));
    ASSERT_TRUE(me.stepUntil([&] { return tractor->hasAuthority(); }, 120));
    for (int f = 0; f < 50; ++f) frame();
    swaps.changes = swaps.dips = 0;
    ASSERT_TRUE(fit(frame, *tractor, Tractor::Cultivator));
    Tracks tilled;
    drive(frame, *tractor, tilled, "<Keyboard>/w", 100);
    me.report("tilled", tileList(tilled));
    me.report("tilledHere", std::to_string(tilled.count(tilledGround)));
    // Level 2 stops at the cultivator: the next press takes it off again.
    for (int f = 0; f < 50; ++f) frame();
    tapKey(frame, "<Keyboard>/f");
    for (int f = 0; f < 50; ++f) frame();
    me.report("swaps", swaps.counts());
    me.report("afterCultivator", std::to_string(tractor->attached.get()));
    tapKey(frame, "<Keyboard>/e");
    leaveIsland(me);
}

TEST(VehicleTractor, AGuestsTractorTillsRowsTheHostSeesAndItsLicenceStopsAtTheCultivator) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    const auto [host, field] = hostOnField();
    ASSERT_TRUE(host && field != ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(0, 0, 8), 180));
    holdItem("furrowTractor", 1);
    ASSERT_TRUE(putDownHeldVehicle(frame));
    ASSERT_TRUE(standAt(frame, *host, groundOf(field) + vec3(-8, 0, 8), 0));

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.start("guest");
    // The host watches the guest's swaps from the first driven frame on.
    Tractor* tractor = Scene::current().findObjectOfType<Tractor>();
    ASSERT_TRUE(tractor);
    SwapWatch swaps(tractor);
    ASSERT_TRUE(group.runUntil(
        [&] {
            swaps.note();
            return group.reported("guest", "afterCultivator");
        },
        9000));
    for (int i = 0; i < 10; ++i) group.round();
    const std::vector<ivec2> tiles = parseTiles(group.value("guest", "tilled"));
    int tilledOnHost = 0;
    for (const ivec2 t : tiles) tilledOnHost += tilledGround(t.x, t.y);
    EXPECT_GE(tilledOnHost, 4) << "the host sees the guest's furrows";
    EXPECT_EQ(std::to_string(tilledOnHost), group.value("guest", "tilledHere")) << "and the same ones";
    EXPECT_EQ(group.value("guest", "afterCultivator"), "0");
    // The guest's three presses (None -> harvester -> cultivator -> None) each dip the frame there,
    // and every change the host saw (those, and the reset when the guest took the wheel) dipped it here.
    EXPECT_EQ(group.value("guest", "swaps"), "3 changes, 3 dips");
    EXPECT_GE(swaps.changes, 3);
    EXPECT_EQ(swaps.dips, swaps.changes) << swaps.counts();
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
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
    ASSERT_TRUE(getInBesideTheWheel(frame, *host, *vehicle));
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

    // The cultivator tills what it crosses and takes the grass off those tiles.
    ASSERT_TRUE(fit(frame, *tractor, Tractor::Cultivator));
    EXPECT_TRUE(tractor->attachmentsToShow[Tractor::Cultivator]->activeSelf());

    Tracks tilled;
    drive(frame, *tractor, tilled, "<Keyboard>/w", 100);
    const auto isTilled = tilledGround;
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
    ASSERT_TRUE(fit(frame, *tractor, Tractor::Planter));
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
    ASSERT_TRUE(fit(frame, *tractor, Tractor::Harvester));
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

    // Held Use winds the harvester's reel up: each frame the speed closes the frame time's share of the gap to 1,
    // and the working clip runs at that speed. Let go, it winds down to a stop and the reel rests.
    const Animator& anim = *tractor->attachmentAnimator;
    const float clipLength = 40.0f / 60.0f;
    Input::simulate("<Mouse>/leftButton", 1);
    for (int f = 0; f < 60; ++f) frame();
    for (int f = 0; f < 30; ++f) {
        const float speed = tractor->animationSpeed;
        const double clipAt = anim.normalizedTime(1);
        frame();
        const float dt = std::clamp(Time::delta(), 0.0f, 1.0f);
        ASSERT_NEAR(tractor->animationSpeed, speed + (1 - speed) * dt, 1e-4f) << "frame " << f;
        EXPECT_FLOAT_EQ(anim.getFloat("AnimationSpeed"), tractor->animationSpeed);
        EXPECT_TRUE(anim.getBool("UsingAttachment"));
        const double turned = (anim.normalizedTime(1) - clipAt) * clipLength / dt;
        EXPECT_GE(turned, speed * 0.99f) << "frame " << f;
        EXPECT_LE(turned, tractor->animationSpeed * 1.01f) << "frame " << f;
    }
    EXPECT_GT(tractor->animationSpeed, 0.5f);
    Input::simulate("<Mouse>/leftButton", 0);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return tractor->animationSpeed == 0; }, 600));
    for (int f = 0; f < 2; ++f) frame();
    const double restAt = anim.normalizedTime(1);
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(anim.normalizedTime(1), restAt) << "the reel stands still";
    EXPECT_FALSE(anim.getBool("UsingAttachment"));
    tapKey(frame, "<Keyboard>/e");
    closeIsland();
}

} // namespace
} // namespace fm::test
