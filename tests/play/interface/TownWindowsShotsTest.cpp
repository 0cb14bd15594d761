// The windows of the town, its shops and its creatures in every language the game ships, at 16:9, 20:9
// and 4:3: each text fits its box, every letter has a glyph in the game's fonts, nothing leaves the
// screen. Each window is opened by its own open operation on one island, and its picture is left in
// build/shots/windows_<language>_<shape>_<window>.png.
#include "../player/PlayerStage.h"

#include "animals/farm/FarmAnimalMenu.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/platform/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "items/window/PocketsWindow.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/photos/PhotoManager.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "progression/licences/LicenceManager.h"
#include "progression/pedia/PediaManager.h"
#include "progression/quests/QuestTracker.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "support/Readable.h"
#include "support/ScreenFit.h"
#include "time/clock/CalendarWindow.h"
#include "town/deeds/DeedManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "trade/bank/BankMenu.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/Recipe.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"
#include "trade/shop/OptionAmount.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace fm::test {
namespace {

/// One window: how it opens, the branch whose words are checked, and how it closes again.
struct TownWindow {
    const char* name;
    std::function<void()> open;
    std::function<Object*()> root;
    std::function<void()> close;
    /// Two parts of what is open that must not cover each other, when there are such.
    std::function<std::pair<Object*, Object*>()> apart{};
};

/// Clicks through the running conversation's lines until its options show; false when they never do.
bool readToOptions(Game& game) {
    ConversationManager& runner = *ConversationManager::manage;
    for (int f = 0; f < 1200; ++f) {
        if (runner.inOptionScreen && !runner.optionButtons.empty()) {
            game.stepUnseen(20);
            return true;
        }
        const bool typed = runner.conversationText && !runner.conversationText->text.empty() &&
                           runner.nextArrowBounce && runner.nextArrowBounce->activeInHierarchy();
        Input::simulate("<Mouse>/leftButton", typed ? 1 : 0);
        game.stepUnseen();
        Input::simulate("<Mouse>/leftButton", 0);
        game.stepUnseen(typed ? 6 : 1);
    }
    return false;
}

/// Clicks through the running conversation until it is over.
void readToEnd(Game& game) {
    for (int f = 0; f < 1200 && ConversationManager::IsConversationActive(); ++f) {
        Input::simulate("<Mouse>/leftButton", f % 8 == 0 ? 1 : 0);
        game.stepUnseen();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    game.stepUnseen(30);
}

/// Declines the offer on the screen (the last option) and reads on until the conversation is over.
void endConversation(Game& game) {
    ConversationManager& runner = *ConversationManager::manage;
    runner.selectWithButton(std::max(0, int(runner.optionButtons.size()) - 1));
    runner.buttonClick();
    readToEnd(game);
}

constexpr int kGrocer = 1;

class TownWindows : public ::testing::TestWithParam<const char*> {};

TEST_P(TownWindows, EveryWindowReadsWholeAtEveryShape) {
    FaultWatch faults;
    const std::string language = GetParam();
    PlayerStage stage(2026, true, 1.0f / 60.0f, language);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(5);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Game& game = stage.game();
    Inventory& pockets = *Inventory::instance();
    pockets.changeWalletToLoad(5000);
    for (const char* key : {"spiralShell", "pebbleMinnow", "woodPlank"})
        if (const int id = pockets.idOfKey(key); id >= 0) pockets.addItemToInventory(id, 3, false);
    // Furniture and clothes found, for the catalogue to list, and the craftsman's whole list known.
    for (const auto side : {CatalogueManager::EntryType::Furniture, CatalogueManager::EntryType::Clothing})
        for (int id = 0, found = 0; id < Inventory::catalogueRows && found < 12; ++id)
            if (pockets.item(id) && CatalogueManager::belongsTo(side, id)) {
                CatalogueManager::pickUpItem(id);
                ++found;
            }
    for (int id : CraftingManager::manage->craftableRecipeIds)
        if (const Recipe* recipe = CraftingManager::recipeOf(id);
            recipe && recipe->workPlaceConditions == CraftingMenuType::CraftingShop)
            CharLevelManager::unlockRecipe(id);
    game.stepUnseen(30);

    // The grocer moved in and stood by the player, to talk with, to sell to and to buy from.
    Network::spawn(NetworkNavMesh::nav->object());
    ASSERT_TRUE(stage.placeInOpen(6));
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(kGrocer);
    roster.getMapAgentForNPC(kGrocer)->currentPosition = stage.player().object().position();
    const auto grocerIfLive = []() -> NPCAI* {
        for (NPCAI* ai : Scene::current().findObjectsOfType<NPCAI>())
            if (!ai->isSign && ai->NPCNo == kGrocer && ai->isSpawned() && ai->agentReady()) return ai;
        return nullptr;
    };
    ASSERT_TRUE(game.waitForUnseen([&] { return grocerIfLive() != nullptr; }, 900));
    NPCAI& grocer = *grocerIfLive();
    // Requests from the grocer on the board, and letters in the box: a catalogue order carrying its
    // piece and a plain letter.
    BulletinBoard& board = *BulletinBoard::board;
    for (int seed = 1; seed < 40 && board.attachedPosts.size() < 3; ++seed)
        if (const auto post = BulletinBoard::buildRequest(seed, kGrocer)) board.appendPost(*post);
    MailManager& mail = *MailManager::manage;
    mail.mailInBox = {Letter(kGrocer, Letter::CatalogueOrder, pockets.idOfKey("strawHat"), 1),
                      Letter(kGrocer, Letter::randomLetter)};
    // A building site beside the player, of the first deed that builds one, for the build side of the
    // give window.
    ivec2 site{-1};
    int siteObject = -1;
    for (int deed : DeedManager::manage->allDeeds)
        if (const InventoryItem* item = pockets.item(deed); item && item->craftable && !item->placeable.empty()) {
            siteObject = ObjectTables::objectId(item->placeable);
            site = WorldManager::tileOf(stage.player().object().position()) + ivec2(4, 0);
            break;
        }
    ASSERT_GE(siteObject, 0);
    WorldManager& world = *WorldManager::instance();
    const int underSite = world.onTileMap(site.x, site.y);
    // A stall of seeds sold by the piece, as the grocer's buying talk asks about.
    ShopBuyDrop* stall = Scene::current().create("Stall")->add<ShopBuyDrop>();
    game.stepUnseen(2);
    stall->myItemId = pockets.idOfKey("grassSeeds");
    stall->stall.gives10 = true;
    ConversationManager& runner = *ConversationManager::manage;
    GiveNPC& give = *GiveNPC::give;
    MenuButtonsTop& journal = *MenuButtonsTop::menu;
    const auto talkBox = [&]() -> Object* { return runner.conversationWindow->parent(); };
    const auto giveIn = [&](GiveNPC::GiveMenuType mode) {
        return [&give, &runner, &grocer, mode] {
            runner.lastConversationTarget = &grocer;
            give.OpenGiveWindow(mode);
        };
    };
    const auto giveWindow = [&]() -> Object* { return give.window->parent(); };
    // The window's close button, and the buyer's answer to an offer of nothing read through.
    const auto closeGive = [&] {
        give.CloseAndCancel();
        readToEnd(game);
    };
    // The offer bar stands clear of the pockets it offers from.
    const auto offerAndPockets = [&] {
        const PocketsWindow* bag = Scene::current().findObjectOfType<PocketsWindow>();
        return std::pair{give.offerBar.get(), bag ? bag->bagPanel.get() : nullptr};
    };
    const auto journalPage = [&](void (MenuButtonsTop::*page)()) {
        return [&journal, page] {
            journal.closed = true;
            journal.openSubMenu();
            (journal.*page)();
        };
    };
    const auto journalRoot = [&]() -> Object* { return journal.subMenuWindow.get(); };
    const auto closeJournal = [&] { journal.closeSubMenu(); };
    const TownWindow windows[] = {
        {"buy_talk",
         [&] {
             give.askAboutBuyingSomething(*stall, grocer);
             // The keeper's line is typed out whole.
             game.stepUnseen(150);
         },
         talkBox, [] {}},
        {"buy_amount", [&] { ASSERT_TRUE(readToOptions(game)); }, talkBox, [&] { endConversation(game); }},
        {"give_sell", giveIn(GiveNPC::GiveMenuType::Sell), giveWindow, closeGive, offerAndPockets},
        {"give_swap", giveIn(GiveNPC::GiveMenuType::Swapping), giveWindow, closeGive, offerAndPockets},
        {"give_gift", giveIn(GiveNPC::GiveMenuType::Give), giveWindow, closeGive, offerAndPockets},
        {"give_museum", giveIn(GiveNPC::GiveMenuType::Museum), giveWindow, closeGive, offerAndPockets},
        {"give_build",
         [&] {
             world.onTileMap(site.x, site.y) = siteObject;
             give.openBuildingGiveMenu(site.x, site.y);
         },
         giveWindow,
         [&] {
             closeGive();
             world.onTileMap(site.x, site.y) = underSite;
         }},
        {"bank", [] { BankMenu::menu->open(); }, [] { return BankMenu::menu->window.get(); },
         [] { BankMenu::menu->close(); }},
        {"catalogue",
         [] {
             CatalogueManager& catalogue = *CatalogueManager::manage;
             catalogue.openCatalogue(CatalogueManager::EntryType::Furniture);
             if (const auto shown = catalogue.shownItems(); !shown.empty()) catalogue.showItemInfo(shown.front());
         },
         [] { return CatalogueManager::manage->window.get(); }, [] { CatalogueManager::manage->closeCatalogue(); }},
        {"catalogue_clothes",
         [] {
             CatalogueManager& catalogue = *CatalogueManager::manage;
             catalogue.openCatalogue(CatalogueManager::EntryType::Clothing);
             if (const auto shown = catalogue.shownItems(); !shown.empty()) catalogue.showItemInfo(shown.front());
         },
         [] { return CatalogueManager::manage->window.get(); }, [] { CatalogueManager::manage->closeCatalogue(); }},
        {"craftsman",
         [] {
             CraftingManager& crafts = *CraftingManager::manage;
             crafts.openCloseCraftMenu(true, CraftingMenuType::CraftingShop);
             if (const auto listed = crafts.recipesListedFor(CraftingMenuType::CraftingShop); !listed.empty())
                 crafts.showRecipeForItem(listed.front(), -1, true);
         },
         [] { return CraftingManager::manage->window.get(); },
         [] { CraftingManager::manage->openCloseCraftMenu(false, CraftingMenuType::CraftingShop); }},
        {"haircut", [] { HairDresserMenu::menu->openHairCutMenu(true); },
         [] { return HairDresserMenu::menu->hairDresserMenu.get(); },
         [] { HairDresserMenu::menu->closeHairCutMenu(); }},
        {"mirror", [] { HairDresserMenu::menu->openMirror(); },
         [] { return HairDresserMenu::menu->mirrorWindow.get(); }, [] { HairDresserMenu::menu->closeMirror(); }},
        {"tasks", journalPage(&MenuButtonsTop::switchToQuests), journalRoot, closeJournal},
        {"farm_journal", journalPage(&MenuButtonsTop::switchToAnimals), journalRoot, closeJournal},
        {"field_guide", journalPage(&MenuButtonsTop::switchToPedia), journalRoot, closeJournal},
        {"album", journalPage(&MenuButtonsTop::switchToPhotos), journalRoot, closeJournal},
        {"licences", [] { LicenceManager::openLicenceWindow(); },
         [] { return LicenceManager::manage->licenceWindow.get(); },
         [] { LicenceManager::manage->closeLicenceWindow(); }},
        {"calendar", [] { Calendar::calendar->openCalendar(); },
         [] { return Calendar::calendar->calendarWindow.get(); }, [] { Calendar::calendar->closeCalendar(); }},
        {"board", [] { BulletinBoard::board->openWindow(); },
         [] { return BulletinBoard::board->bullitenBoardWindow.get(); }, [] { BulletinBoard::board->closeWindow(); }},
        {"mail", [&] { mail.openMailWindow(); }, [&] { return mail.mailWindow.get(); }, [] {}},
        {"letter",
         [&] {
             mail.mailInBox[0].hasBeenRead = true;
             mail.showLetter(0);
         },
         [&] { return mail.mailWindow.get(); }, [&] { mail.closeMailWindow(); }},
        {"hud", [] { QuestTracker::track->pinTheTask(QuestTracker::typeOfTask::Quest, 0); },
         [&] { return game.find("Hud"); }, [] {}},
    };

    for (const ScreenShape& shape : kScreenShapes) {
        Canvas::overrideScreenSize(glm::vec2(shape.size));
        Window::setSize(shape.size);
        game.stepUnseen(2);
        const glm::vec2 screen(shape.size);
        for (const TownWindow& window : windows) {
            const std::string name = "windows_" + language + "_" + shape.name + "_" + window.name;
            SCOPED_TRACE(name);
            window.open();
            // Only the frame that is looked at is drawn: the software rasteriser makes each one dear.
            game.stepUnseen(40);
            game.step();
            Object* root = window.root();
            ASSERT_TRUE(root && root->activeInHierarchy());
            expectReadable(*root, screen, name);
            if (window.apart) {
                const auto [one, other] = window.apart();
                ASSERT_TRUE(one && other);
                const auto [alo, ahi] = boxOf(*one);
                const auto [blo, bhi] = boxOf(*other);
                // Half a pixel of give, so boxes that only touch do not count.
                EXPECT_FALSE(alo.x + 0.5f < bhi.x && blo.x + 0.5f < ahi.x && alo.y + 0.5f < bhi.y &&
                             blo.y + 0.5f < ahi.y)
                    << one->name << " covers " << other->name;
            }
            game.screenshot(name);
            window.close();
            game.stepUnseen(20);
        }
    }
    Canvas::overrideScreenSize({0, 0});
    Window::setSize({1280, 720});
}

INSTANTIATE_TEST_SUITE_P(Languages, TownWindows, ::testing::Values("en", "de", "es", "fr", "ja", "pt", "ru"));

} // namespace
} // namespace fm::test
