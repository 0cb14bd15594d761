// A guest opens the pockets and puts a hat on with the real keys and pointer; the host sees the guest's
// player wear it, and the developer menu and gift window work on the guest's own peer as on the host's.
#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "input/phone/AdUI.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "items/window/SlotView.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

glm::vec2 centreOf(const InventorySlot& slot) {
    for (SlotView* view : Scene::current().findObjectsOfType<SlotView>())
        if (view->slot == &slot) {
            auto c = view->object().get<UiRect>()->worldCorners();
            return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
        }
    return {-1, -1};
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    Inventory& pockets = *Inventory::instance();
    const int hat = pockets.idOfKey("strawHat");
    pockets.invSlots[11].updateSlotContentsAndRefresh(hat, 1);

    Input::simulate(Input::keyPath("tab"), 1);
    ASSERT_TRUE(me.step());
    Input::simulate(Input::keyPath("tab"), 0);
    ASSERT_TRUE(me.stepUntil([&] { return pockets.invOpen; }, 30));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(me.step());
    // Shift and a click on the hat wear it.
    Input::simulateMouse(centreOf(pockets.invSlots[11]));
    Input::simulate(Input::keyPath("leftShift"), 1);
    ASSERT_TRUE(me.step());
    Input::simulate("<Mouse>/leftButton", 1);
    ASSERT_TRUE(me.step());
    Input::simulate("<Mouse>/leftButton", 0);
    ASSERT_TRUE(me.step());
    Input::simulate(Input::keyPath("leftShift"), 0);
    ASSERT_TRUE(me.stepUntil([&] { return EquipWindow::equip().hatSlot.itemNo == hat; }, 30));
    me.report("hat", std::to_string(hat));
    // The gift window opens on the guest's own peer.
    if (AdUI::Instance) AdUI::Instance->ShowAdItems();
    ASSERT_TRUE(me.step());
    me.report("gifts", AdUI::Instance && AdUI::Instance->shown() && !AdUI::Instance->listAllItems.empty() ? "1" : "0");
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(me.step());
    me.finish();
    std::_Exit(0);
}

TEST(WornTogether, AGuestPutsAHatOnByPointerAndTheHostSeesIt) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene());
    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hat"); }, 4000));
    const int hat = std::stoi(group.value("guest", "hat"));
    EXPECT_TRUE(group.runUntil(
        [&] {
            for (EquipItemToChar* looks : Scene::current().findObjectsOfType<EquipItemToChar>())
                if (looks != Inventory::instance()->localChar.get() && looks->headId == hat) return true;
            return false;
        },
        300))
        << "the guest's hat reaches the host";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "gifts"); }, 300));
    EXPECT_EQ(group.value("guest", "gifts"), "1");
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
