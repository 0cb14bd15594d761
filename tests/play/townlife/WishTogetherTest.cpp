// A guest's wish at the well, host and guest over loopback: the guest pays by real input and both peers
// are told; the host's player is then turned away by the well; a wish of the guest's that crosses the
// host's "already made" on the way is refused and its coins come back; the next morning the wish holds
// on both and the guest's view of the well's lamp wears its colour.
#include "../together/SharedIsland.h"
#include "TownLifeStage.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "townlife/wishes/WishManager.h"
#include "townlife/wishes/WishingWell.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fm::test {
namespace {

ivec2 settingTile(const char* name) {
    std::istringstream in(peerSetting(name));
    ivec2 t{-1, -1};
    in >> t.x >> t.y;
    return t;
}

void setWallet(int amount) {
    Inventory& pockets = *Inventory::instance();
    pockets.changeWallet(static_cast<std::int64_t>(amount) - pockets.wallet, false);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    BannerWatch banners;
    const auto step = [&] { banners.stepWith([&] { me.step(); }); };
    const ivec2 well = settingTile("WELL");
    CharMovement& player = *localPlayer();
    WishManager& wishes = *WishManager::manage;
    // Walking up to it brings the well's part of the island over from the host.
    faceFromSouth(player, well + ivec2(1, 0), step);
    ASSERT_TRUE(me.stepUntil([&] { return WorldManager::instance()->onTileMap(well.x, well.y) >= 0; }, 1200));
    setWallet(200000);
    faceFromSouth(player, well + ivec2(1, 0), step);
    pressInteract(step);
    ASSERT_TRUE(me.stepUntil([] { return talkName() == WishingWell::kWishConvo; }, 300)) << talkName();
    ASSERT_TRUE(chooseOption(0, step));
    ASSERT_TRUE(readThrough(step));
    ASSERT_TRUE(me.stepUntil([&] { return banners.saw(" made a wish"); }, 600)) << banners.all();
    me.report("paid", std::to_string(Inventory::instance()->wallet));

    // Its own copy of the flag not yet told: the wish goes out, is refused, and the coins come back.
    ASSERT_TRUE(me.stepUntil([&] { return wishes.wishMadeToday.get(); }, 300));
    const int before = Inventory::instance()->wallet;
    setWallet(before + WishManager::GetWishCost());
    wishes.wishMadeToday = false;
    WishManager::TryAndMakeWish(3);
    const int paid = Inventory::instance()->wallet;
    ASSERT_TRUE(me.stepUntil([&] { return Inventory::instance()->wallet > paid; }, 600)) << "no coins came back";
    me.report("refund", std::to_string(Inventory::instance()->wallet - paid));

    // The night passes; from the morning the wish holds here too, and the lamp shows it.
    ASSERT_TRUE(confirmTheNightUntil(step, [&] { return wishes.currentWishType.get() == 1; }));
    me.report("wish", std::to_string(wishes.currentWishType.get()));
    faceFromSouth(player, well + ivec2(1, 0), step);
    ASSERT_TRUE(me.stepUntil([&] { return WorldManager::instance()->findTileObjectInUse(well.x, well.y); }, 600));
    const TileObjectView* view = WorldManager::instance()->findTileObjectInUse(well.x, well.y);
    const SetLightToWishColour* lamp = view ? view->get<SetLightToWishColour>() : nullptr;
    for (int i = 0; i < 10; ++i) step();
    me.report("lamp",
              lamp && lamp->lightToChangeColour && lamp->lightToChangeColour->colour == wishes.peacefulColour * 2.0f
                  ? "peaceful"
                  : "other");
    for (int i = 0; i < 20; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(WishesTogether, AGuestsWishIsToldToBothRefusesTheNextAndHoldsOnBothNextMorning) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostByTheDock();
    ASSERT_TRUE(host);
    const ivec2 well = placeTownObject("wishingWell", 3);
    ASSERT_GE(well.x, 0);
    BannerWatch banners;
    PeerGroup group([&] { banners.step(); });
    startGuest(group, {{"WELL", well}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "paid"); }, 6000));
    WishManager& wishes = *WishManager::manage;
    EXPECT_EQ(std::stoi(group.value("guest", "paid")), 200000 - WishManager::GetWishCost());
    EXPECT_TRUE(wishes.wishMadeToday.get());
    EXPECT_EQ(wishes.tomorrowsWishType, 1);
    EXPECT_TRUE(banners.saw(" made a wish")) << banners.all();

    // The host's own player is turned away by the well.
    setWallet(200000);
    // Beside the guest, not on top of it.
    faceFromSouth(*host, well + ivec2(2, 0), [&] { group.round(); });
    pressInteract([&] { group.round(); });
    EXPECT_TRUE(group.runUntil([] { return talkName() == WishingWell::kAlreadyWishedConvo; }, 300)) << talkName();
    EXPECT_TRUE(readThrough([&] { group.round(); }));

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "refund"); }, 1200));
    EXPECT_EQ(group.value("guest", "refund"), std::to_string(WishManager::GetWishCost()));
    EXPECT_EQ(wishes.tomorrowsWishType, 1) << "the refused wish changes nothing";

    ASSERT_TRUE(nextMorning([&] { group.round(); }));
    EXPECT_EQ(wishes.currentWishType.get(), 1);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "lamp"); }, 6000));
    EXPECT_EQ(group.value("guest", "wish"), "1");
    EXPECT_EQ(group.value("guest", "lamp"), "peaceful");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
