// Handing food a resident asked for through the give window, by the mouse: John, who asked for
// something to eat, thanks the player in his own words for a berry he likes (in other words on his
// birthday), is delighted by his favourite pie, and is put out by the inkcap he cannot stand, which he
// hands back. The pie and the inkcap are named in his
// answer; the liked foods complete the request and leave the pockets, the hated one fails it and stays.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "BankStage.h"
#include "TradeSteps.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCDetails.h"
#include "residents/NPCRequest.h"
#include "support/FaultWatch.h"
#include "support/SlotViews.h"
#include "trade/give/GiveNPC.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

constexpr int kJohn = 1;

TEST(RequestFood, AFavouriteIsCelebratedALikedFoodThankedAndAHatedOneRefused) {
    FaultWatch faults;
    ChestStage stage(false, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Game& game = stage.game();
    Inventory& pockets = *Inventory::instance();
    NPCAI* john = bringToLife(kJohn, stage.player()->object().position());
    ASSERT_TRUE(john) << "John never came";
    keepInPlace(*john);
    NPCRequest& request = *NPCRequest::of(kJohn);

    struct Case {
        const char* food;
        const char* answer;
        bool named, completes, birthday;
    };
    const Case cases[] = {
        {"brambleBerry", "grocer_requestThanks", false, true, false},
        {"brambleBerry", "grocer_birthdayThanks", false, true, true},
        {"berryPie", "givenFavouriteFood", true, true, true},
        {"inkcap", "givenHatedFood", true, false, false},
    };
    WorldManager& world = *WorldManager::instance();
    const int month = world.month, week = world.week, day = world.day;
    const NPCDetails& details = *NPCDetails::get(kJohn);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.food) + (c.birthday ? " on his birthday" : ""));
        // His birthday: its season, and the week and weekday that make its day of the month.
        world.month = c.birthday ? details.birthSeason : month;
        world.week = c.birthday ? (details.birthday + 6) / 7 : week;
        world.day = c.birthday ? details.birthday - 7 * world.week + 7 : day;
        ASSERT_EQ(details.IsTodayMyBirthday(), c.birthday);
        const int food = pockets.idOfKey(c.food);
        request.clearRequest(kJohn, false);
        request.myNPCId = kJohn;
        request.myRequestType = NPCRequest::requestType::FoodRequest;
        request.desiredAmount = 1;
        request.acceptedToday = true;
        request.completedToday = false;
        pockets.invSlots[1].updateSlotContentsAndRefresh(food, 1);
        ConversationManager::manage->lastConversationTarget = john;
        GiveNPC::give->OpenGiveWindow(GiveNPC::GiveMenuType::Give);
        game.step(10);
        ASSERT_FALSE(pockets.invSlots[1].disabledForGive) << "food answers a request for something to eat";
        game.tap(&viewOf(pockets.invSlots[1])->object());
        game.step(4);
        ASSERT_TRUE(game.tap("Action"));
        // The name read until the answer begins is the last talk's.
        ASSERT_TRUE(game.waitFor(
            [&] { return ConversationManager::IsConversationActive() && talkName().rfind(c.answer, 0) == 0; }, 300))
            << talkName();
        const std::string name = pockets.item(food)->getInvItemName();
        const Text* line = ConversationManager::manage->conversationText.get();
        if (c.named) {
            EXPECT_TRUE(game.waitFor([&] { return line && has(line->text, name); }, 600))
                << "the answer names the food: " << (line ? line->text : std::string());
        }
        ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
        game.step(20);
        EXPECT_EQ(request.completedToday, c.completes);
        EXPECT_EQ(pockets.getAmountOfItemInAllSlots(food), c.completes ? 0 : 1);
        pockets.invSlots[1].updateSlotContentsAndRefresh(-1, 0);
    }
    world.month = month, world.week = week, world.day = day;
}

} // namespace
} // namespace fm::test
