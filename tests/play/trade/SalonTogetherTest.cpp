// The salon's chair with a guest: the guest sits down by the Interact key, the host marks the chair
// taken, so the host pressing Interact at it stays standing; the guest's haircut step spins the chair
// and shows the tried style on the host's screen too, cancelling brings its own style back there, and
// getting up frees the chair for the host.
#include "../together/SharedIsland.h"
#include "SharedRoom.h"
#include "StandBefore.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "trade/salon/HairDresserMenu.h"
#include "trade/salon/HairDresserSeat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace fm::test {
namespace {

/// Where the salon stands: the same tile on both peers, so its room and its chair stand alike.
constexpr int kSalonX = 310, kSalonY = 300;

bool openSalon() { return showInteriorAt(kSalonX, kSalonY, "InteriorSalon") && HairDresserSeat::seat != nullptr; }

/// Stands the local player a step before the chair, facing it, and presses Interact.
void pressAtChair(const std::function<void()>& step) {
    standBefore(*NetworkMapSharer::Instance->localChar, HairDresserSeat::seat->object());
    for (int i = 0; i < 20; ++i) step();
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) step();
    Input::simulate("<Keyboard>/f", 0);
    for (int i = 0; i < 20; ++i) step();
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(joinHostAsGuest(me));
    ASSERT_TRUE(openSalon());
    CharMovement& self = *NetworkMapSharer::Instance->localChar;
    CharPickUp& hands = *self.get<CharPickUp>();
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    for (int tries = 0; tries < 3 && !hands.sittingInHairDresserSeat; ++tries) pressAtChair(step);
    ASSERT_TRUE(
        me.stepUntil([&] { return hands.sittingInHairDresserSeat && sharer.hairDresserSeatOccupied.get(); }, 300))
        << "the guest sits in the chair";
    me.report("seated");
    // The host tries the chair meanwhile.
    for (int i = 0; i < 200; ++i) me.step();
    // A step in the haircut window: the chair spins and the tried style shows, for everyone.
    HairDresserMenu& salon = *HairDresserMenu::menu;
    const int before = self.myEquip->hairId.get();
    salon.openHairCutMenu(false);
    salon.nextSelection();
    ASSERT_TRUE(me.stepUntil([] { return HairDresserSeat::seat->spinT < 1; }, 120));
    ASSERT_TRUE(me.stepUntil([&] { return self.myEquip->hairId.get() == salon.showingHair; }, 120));
    me.report("spun", std::to_string(salon.showingHair));
    for (int i = 0; i < 400; ++i) me.step();
    // Cancelled, the style the guest came in with comes back everywhere.
    salon.cancleHairCut();
    ASSERT_TRUE(me.stepUntil([&] { return self.myEquip->hairId.get() == before; }, 120));
    me.report("cancelled", std::to_string(before));
    getUpAndLeave(me, hands, [&] { return !sharer.hairDresserSeatOccupied.get(); });
}

TEST(SalonTogether, AGuestInTheChairKeepsTheHostStandingAndItsSpinAndTriedStyleShowOnTheHost) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostWithRoom(openSalon));
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    CharPickUp& hands = *sharer.localChar->get<CharPickUp>();

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seated"); }, 6000));
    EXPECT_TRUE(sharer.hairDresserSeatOccupied.get());
    EXPECT_TRUE(HairDresserSeat::seat->occupied) << "the chair shows taken on the host";
    pressAtChair([&] { group.round(); });
    EXPECT_FALSE(hands.sittingInHairDresserSeat) << "the host cannot sit in a taken chair";

    bool spunHere = false;
    ASSERT_TRUE(group.runUntil(
        [&] {
            spunHere |= HairDresserSeat::seat->spinT < 1;
            return group.reported("guest", "spun") && spunHere;
        },
        1200))
        << "the guest's haircut spins the chair here too";
    EquipItemToChar* guestLooks = nullptr;
    for (auto* e : Scene::current().findObjectsOfType<EquipItemToChar>(true))
        if (e->isSpawned() && e != sharer.localChar->myEquip.get()) guestLooks = e;
    ASSERT_TRUE(guestLooks);
    const auto hairShown = [&](const char* step) {
        return group.runUntil([&] { return guestLooks->hairId.get() == std::stoi(group.value("guest", step)); }, 300);
    };
    EXPECT_TRUE(hairShown("spun")) << "the guest's tried style shows here";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "cancelled"); }, 1200));
    EXPECT_TRUE(hairShown("cancelled")) << "and its own style comes back when it cancels";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "up"); }, 1200));
    EXPECT_FALSE(sharer.hairDresserSeatOccupied.get()) << "getting up frees the chair";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
