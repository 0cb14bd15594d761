// The wishing well by real input: with too few coins the well only says so; with the price in the
// wallet the player picks a wish, pays, and everybody is told; the well then turns the next wisher
// away, and a second wish that reaches the host anyway is refused, with no coins handed out for a wish
// that was never paid for. The town's
// save keeps the wish still to come, and from the next morning the wish holds and the well's lamp wears
// its colour.
#include "TownLifeStage.h"
#include "items/catalogue/Inventory.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "townlife/wishes/WishManager.h"
#include "townlife/wishes/WishingWell.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

void setWallet(int amount) {
    Inventory& pockets = *Inventory::instance();
    pockets.changeWallet(static_cast<std::int64_t>(amount) - pockets.wallet, false);
}

const SaveRecordEntry* townStatusRecord() {
    for (const SaveRecordEntry& e : SaveRecordRegistry::all())
        if (e.key == "townStatus") return &e;
    return nullptr;
}

TEST(Wishes, AWishPaidAtTheWellHoldsFromTheNextMorningAndASecondIsTurnedAway) {
    FaultWatch faults;
    CharMovement* player = hostByTheDock();
    ASSERT_TRUE(player);
    BannerWatch banners;
    const auto step = [&] { banners.step(); };
    WishManager& wishes = *WishManager::manage;
    const ivec2 well = placeTownObject("wishingWell", 3);
    ASSERT_GE(well.x, 0);

    // Too few coins: the well reads its words and takes nothing.
    setWallet(1000);
    ASSERT_TRUE(faceFromSouth(*player, well + ivec2(1, 0), step));
    pressInteract(step);
    ASSERT_TRUE(runFor(120, [] { return talkName() == WishingWell::kTooPoorConvo; })) << talkName();
    ASSERT_TRUE(readThrough(step));
    EXPECT_EQ(Inventory::instance()->wallet, 1000);
    EXPECT_FALSE(wishes.wishMadeToday.get());

    // With the price: the peaceful wish is chosen, paid for and announced.
    setWallet(200000);
    pressInteract(step);
    ASSERT_TRUE(runFor(120, [] { return talkName() == WishingWell::kWishConvo; })) << talkName();
    ASSERT_TRUE(chooseOption(0, step));
    ASSERT_TRUE(readThrough(step));
    ASSERT_TRUE(runFor(120, [&] { return wishes.wishMadeToday.get(); }));
    EXPECT_EQ(Inventory::instance()->wallet, 200000 - WishManager::GetWishCost());
    EXPECT_EQ(wishes.tomorrowsWishType, 1);
    EXPECT_EQ(wishes.currentWishType.get(), 0) << "a wish holds only from the next morning";
    ASSERT_TRUE(runFor(120, [&] { return banners.saw(" made a wish"); })) << banners.all();

    // The well turns the next wisher away; a late wish that reached the host anyway gets its coins back.
    setWallet(200000);
    pressInteract(step);
    ASSERT_TRUE(runFor(120, [] { return talkName() == WishingWell::kAlreadyWishedConvo; })) << talkName();
    ASSERT_TRUE(readThrough(step));
    WishManager::TryAndMakeWish(3);
    EXPECT_EQ(Inventory::instance()->wallet, 200000) << "the well's own check stops a second payment";
    Inventory::instance()->changeWallet(-WishManager::GetWishCost(), true);
    // As a guest whose wish crossed another's on the way: paid, sent, and only then refused.
    player->CmdMakeAWish(3);
    wait(10);
    EXPECT_EQ(wishes.tomorrowsWishType, 1);
    EXPECT_EQ(Inventory::instance()->wallet, 200000 - WishManager::GetWishCost())
        << "no coins come back for a wish this peer never paid for";

    // The town's save keeps the wish still to come.
    const SaveRecordEntry* record = townStatusRecord();
    ASSERT_TRUE(record);
    const Json saved = record->write();
    wishes.loadWishes(0, -1);
    wishes.wishMadeToday = false;
    record->load(saved, "test");
    EXPECT_TRUE(wishes.wishMadeToday.get());
    EXPECT_EQ(wishes.tomorrowsWishType, 1);

    // Next morning the wish holds, the well listens again, and its lamp shows the wish's colour.
    ASSERT_TRUE(nextMorning(step));
    EXPECT_EQ(wishes.currentWishType.get(), 1);
    EXPECT_TRUE(WishManager::IsWishActive(1));
    EXPECT_FALSE(wishes.wishMadeToday.get());
    EXPECT_NE(wishes.GetCurrentWishName().find("Peaceful Wish"), std::string::npos);
    putPlayer(*player,
              vec3(2.0f * well.x + 2, 1 + WorldManager::instance()->heightMap(well.x, well.y), 2.0f * well.y - 4));
    ASSERT_TRUE(runFor(300, [&] { return WorldManager::instance()->findTileObjectInUse(well.x, well.y); }));
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(well.x, well.y);
    const SetLightToWishColour* lamp = view ? view->get<SetLightToWishColour>() : nullptr;
    ASSERT_TRUE(lamp && lamp->lightToChangeColour);
    runFor(5, [] { return false; });
    EXPECT_EQ(lamp->lightToChangeColour->colour, wishes.peacefulColour * 2.0f);
}

} // namespace
} // namespace fm::test
