// Swinging an axe and a pickaxe at the island by real input: each swing's moments show on the peer that
// swings and on the peer that watches. The swinger's tool leaves its trail, raises dust where it
// strikes, stops a moment at the hit and turns its holder to a creature close by; the host sees the
// same trail, dust and stop on its copy of a guest who swings. Pictures of a swing with its particles
// are written under build/shots/ for a person to look at.
#include "ReshapeStage.h"
#include "engine/core/SourceDir.h"

#include "../together/SharedIsland.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/MeleeAttacks.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fm::test {
namespace {

/// Layer of the creatures a player turns to face.
constexpr int kCreatureLayer = 14;

/// What one peer saw of a swing.
struct Seen {
    bool trail = false, dust = false, pause = false, turned = false;
    std::string text() const { return fmt::format("{}{}{}{}", trail, dust, pause, turned); }
};

MeleeAttacks* swingOf(CharMovement& who) {
    Object* held = who.myEquip ? who.myEquip->holdingPrefab.get() : nullptr;
    return held ? held->getInChildren<MeleeAttacks>(true) : nullptr;
}

float yaw(const CharMovement& who) {
    const vec3 f = who.object().forward();
    return std::atan2(f.x, f.z);
}

/// One frame's look at `who`'s swing; `startYaw` is the holder's heading before the swing began.
void look(CharMovement& who, float startYaw, Seen& seen) {
    MeleeAttacks* swing = swingOf(who);
    if (!swing) return;
    seen.trail = seen.trail || (swing->swingParts && swing->swingParts->liveCount() > 0);
    const ParticleSystem* dust = ParticleManager::manage->groundAttackBubble;
    seen.dust = seen.dust || (dust && dust->liveCount() > 0);
    seen.pause = seen.pause || (swing->myAnim && swing->myAnim->getFloat("speed") == 0);
    seen.turned = seen.turned || std::abs(yaw(who) - startYaw) > 0.2f;
}

/// A creature-sized body ahead and to the left of the player, on the layer a swing turns to.
Object* creatureBeside(CharMovement& who) {
    Object* body = Scene::current().create("Creature");
    body->setLayer(kCreatureLayer);
    auto* sphere = body->add<SphereCollider>();
    sphere->radius = 0.6f;
    const vec3 at = who.object().position() + who.object().forward() * 2.5f - who.object().right() * 2.0f;
    body->setPosition(at + vec3(0, 1, 0));
    return body;
}

/// Holds the use button on `tool` at the tile east of the player until every moment was seen, or the cap.
Seen swingAt(const Frame& frame, CharMovement& who, const std::string& tool, bool withCreature) {
    holdItem(tool);
    for (int i = 0; i < 10; ++i) frame();
    Object* creature = withCreature ? creatureBeside(who) : nullptr;
    Seen seen;
    const float startYaw = yaw(who);
    swingUntil(
        frame,
        [&] {
            look(who, startYaw, seen);
            return seen.trail && seen.dust && seen.pause && (seen.turned || !withCreature);
        },
        900);
    if (creature) creature->destroy();
    return seen;
}

void picture(PeerChild& me, const Frame& frame, CharMovement& who, const std::string& name) {
    // Caught just after the strike: the dust and the trail still hang in the air.
    me.drawFrames(true);
    holdItem("roughPickaxe");
    Input::simulate("<Mouse>/leftButton", 1);
    stepUntil(
        frame,
        [&] {
            MeleeAttacks* swing = swingOf(who);
            return swing && swing->myAnim && swing->myAnim->getFloat("speed") == 0;
        },
        600);
    frame();
    const std::string folder = std::string(FENMOOR_SOURCE_DIR) + "/build/shots";
    std::filesystem::create_directories(folder);
    Renderer::screenshot(folder + "/" + name + ".png");
    Input::simulate("<Mouse>/leftButton", 0);
    me.drawFrames(false);
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(guest.standAt(settingTile("ROCK")));
    me.report("pickaxe", swingAt(frame, player, "roughPickaxe", true).text());
    // The picture is taken in the open, where nothing stands between the camera and the swing.
    ASSERT_TRUE(guest.standAt(settingTile("OPEN")));
    picture(me, frame, player, "swing_guest_pickaxe");
    ASSERT_TRUE(guest.standAt(settingTile("ROCK")));
    // The host watches this copy while it keeps swinging at the rock, and then at the ground it leaves.
    holdItem("roughPickaxe");
    Input::simulate("<Mouse>/leftButton", 1);
    me.report("swinging");
    for (int i = 0; i < 600 && me.step(); ++i) {
    }
    Input::simulate("<Mouse>/leftButton", 0);
}

TEST(SwingEvents, AnAxeAndAPickaxeSwungByRealInputShowTheirMomentsOnBothPeers) {
    FaultWatch faults;
    if (playedAsGuest(runGuest, 960, 540)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    CharMovement& me = *NetworkMapSharer::Instance->localChar;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 tree = objectWithRoomWest(dock, [&](int id) { return w.allObjectSettings[id].isWood; });
    const ivec2 rock = objectWithRoomWest(dock + ivec2(3, 0), [&](int id) {
        const auto& rules = w.allObjectSettings[id];
        return rules.isStone && !rules.isHardStone;
    });
    ASSERT_NE(tree, ivec2(-1));
    ASSERT_NE(rock, ivec2(-1));
    const ivec2 open = findTile(dock, [](ivec2 t) { return openBox(t - ivec2(4, 3), 7, 6); });
    for (int i = 0; i < 180; ++i) frame();

    ASSERT_TRUE(standWestOf(frame, me, tree));
    const Seen axe = swingAt(frame, me, "roughAxe", true);
    EXPECT_TRUE(axe.trail) << "the axe leaves its trail";
    EXPECT_TRUE(axe.dust) << "dust rises where it strikes";
    EXPECT_TRUE(axe.pause) << "the axe stops a moment at the hit";
    EXPECT_TRUE(axe.turned) << "the swing turns the host to the creature beside it";

    PeerGroup group(frame);
    startGuest(group, {{"ROCK", rock}, {"OPEN", open == ivec2(-1) ? rock : open}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "swinging"); }, 20000));
    EXPECT_EQ(group.value("guest", "pickaxe"), "truetruetruetrue")
        << "trail, dust, pause and turn of the guest's own swing";
    CharMovement* guest = nullptr;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (!c->isLocalPlayer()) guest = c;
    ASSERT_TRUE(guest);
    Seen watched;
    const float startYaw = yaw(*guest);
    group.runUntil(
        [&] {
            look(*guest, startYaw, watched);
            return watched.trail && watched.dust && watched.pause;
        },
        900);
    EXPECT_TRUE(watched.trail) << "the host sees the guest's trail";
    EXPECT_TRUE(watched.dust) << "and the dust of its strike";
    EXPECT_TRUE(watched.pause) << "and its pickaxe stop at the hit";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
