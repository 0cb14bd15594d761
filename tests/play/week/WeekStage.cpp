#include "WeekStage.h"

#include "../days/Farmer.h"
#include "../levels/LevelStage.h"
#include "../saves/SaveStage.h"

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/ConversationManager.h"
#include "save/SaveLoad.h"
#include "support/Print.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {

bool openHostIsland(Game& game, bool first, const std::string& name, int port) {
    return first ? startNewIsland(game, name, port) : loadFromTitle(game, 0);
}

ivec2 fieldByTheLanding() {
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    return findTile(dock + ivec2(0, 6), [](ivec2 c) { return openBox(c - ivec2(4), 9, 9); });
}

bool clickIn(const Frame& frame, Object* widget) {
    UiRect* rect = widget && widget->activeInHierarchy() ? widget->get<UiRect>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    frame();
    Input::simulate("<Mouse>/leftButton", 1);
    frame();
    Input::simulate("<Mouse>/leftButton", 0);
    for (int i = 0; i < 20; ++i) frame();
    return true;
}

std::string throughJournalOptions(const Frame& frame, const std::vector<std::string>& buttons) {
    Object* book = MenuButtonsTop::menu && MenuButtonsTop::menu->subMenuWindow
                       ? MenuButtonsTop::menu->subMenuWindow->find("Book")
                       : nullptr;
    if (!book) return "no journal";
    Input::simulate(Input::keyPath("j"), 1);
    frame();
    Input::simulate(Input::keyPath("j"), 0);
    Object* tab = book->find("PageButtons/OptionsTab");
    for (int i = 0; i < 300 && !(tab && tab->activeInHierarchy()); ++i) frame();
    for (int i = 0; i < 20; ++i) frame();
    if (!clickIn(frame, tab)) return "the journal did not open";
    Object* page = book->find("Pages/OptionsPage");
    // A click that only brings the pointer back after keys and pad goes unanswered: another then.
    for (int tries = 0; tries < 3 && page && !page->activeSelf(); ++tries) clickIn(frame, tab);
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        const std::string& button = buttons[b];
        // Each page and dialogue opens with a short animation. The click that should have opened this
        // one may have gone unanswered (it only brought the pointer back, or a save was being written
        // and the journal turned it down): the button before it again, as a player would.
        Object* widget = book->find("Pages/OptionsPage/" + button);
        for (int tries = 0;; ++tries) {
            for (int i = 0; i < 300 && !(widget && widget->activeInHierarchy()); ++i) frame();
            if ((widget && widget->activeInHierarchy()) || b == 0 || tries == 4) break;
            clickIn(frame, book->find("Pages/OptionsPage/" + buttons[b - 1]));
        }
        if (!clickIn(frame, widget)) {
            std::string pages;
            if (Object* all = book->find("Pages"))
                for (Object* page : all->children()) pages += fmt::format(" {}={}", page->name, page->activeSelf());
            const auto c = tab->get<UiRect>()->worldCorners();
            Object* top = UiEvents::topmostAt((glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f);
            std::string path;
            for (Object* o = top; o; o = o->parent()) path = o->name + "/" + path;
            return button + " is not shown:" + pages + " on top: " + path;
        }
    }
    return "";
}

std::string leaveForTitle(const Frame& frame) {
    if (std::string missing = throughJournalOptions(frame, {"BackToTitle", "ConfirmQuit/Yes"}); !missing.empty())
        return missing;
    const Ref<Object> yes(MenuButtonsTop::menu->subMenuWindow->find("Book/Pages/OptionsPage/ConfirmQuit/Yes"));
    // The journal turns the button down while a save is being written: pressed again once the save is
    // done, as a player would. A press taken has stopped the game's network; the journal still shows
    // while the title loads, and is left alone then.
    for (int i = 0, sincePress = 0; i < 3000; ++i, ++sincePress) {
        if (backOnTitle()) return "";
        const bool turnedDown = Network::isActive() && !SaveLoad::savingInProgress();
        if (sincePress >= 60 && turnedDown && yes && yes->activeInHierarchy()) {
            clickIn(frame, yes.get());
            sincePress = 0;
        }
        frame();
    }
    return backOnTitle() ? ""
                         : fmt::format("the title did not come back (network {}, saving {})", Network::isActive(),
                                       SaveLoad::savingInProgress());
}

bool answerFirstOption(const Frame& frame) {
    // Interacting asks for a short hold of the key. Something lying at the player's feet (what a broken
    // rock scattered, say) is picked up first: the key again, as a player would, until the talk opens.
    for (int tries = 0; tries < 6 && !ConversationManager::IsConversationActive(); ++tries) {
        Input::simulate(Input::keyPath("f"), 1);
        for (int i = 0; i < 30; ++i) frame();
        Input::simulate(Input::keyPath("f"), 0);
        for (int i = 0; i < 60 && !ConversationManager::IsConversationActive(); ++i) frame();
    }
    ConversationManager& talk = *ConversationManager::manage;
    // The opening lines type out and are read on with Enter until the answers show.
    for (int frames = 0; !(talk.inOptionScreen && !talk.optionButtons.empty()); ++frames) {
        if (frames > 1800) return false;
        if (frames % 60 == 59) {
            Input::simulate(Input::keyPath("enter"), 1);
            frame();
            Input::simulate(Input::keyPath("enter"), 0);
        }
        frame();
    }
    for (int i = 0; i < 20; ++i) frame();
    Input::simulate(Input::keyPath("enter"), 1);
    frame();
    Input::simulate(Input::keyPath("enter"), 0);
    for (int i = 0; i < 20; ++i) frame();
    return true;
}

std::string dayText() {
    const WorldManager& w = *WorldManager::instance();
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    std::string out = fmt::format("{}/{}/{}/{} ", w.day, w.week, w.month, w.year);
    for (const auto* list : {&sharer.todaysWeather, &sharer.tomorrowsWeather}) {
        for (int i = 0; i < list->size(); ++i) {
            const WeatherData& p = (*list)[i];
            out += fmt::format("{}{}{}{}{}{}{}", p.isOvercast, p.isRainy, p.isWindy, p.isStormy, p.isFoggy,
                               p.isHeatWave, p.isMeteorShower);
        }
        out += "|";
    }
    return out;
}

std::uint64_t sharedLayersPrint(int chunkX, int chunkY, const std::function<int(ivec2)>& leaveOut) {
    const WorldManager& w = *WorldManager::instance();
    Print print;
    for (int y = chunkY * WorldManager::chunkSize; y < (chunkY + 1) * WorldManager::chunkSize; ++y)
        for (int x = chunkX * WorldManager::chunkSize; x < (chunkX + 1) * WorldManager::chunkSize; ++x) {
            const int left = leaveOut ? leaveOut({x, y}) : 0;
            if (left == 2) continue;
            const int id = w.onTileMap(x, y);
            const auto* rules = w.settingsOf(id);
            const bool grows = rules && rules->growthStages > 0 && left == 0;
            for (std::int64_t v : {std::int64_t(w.heightMap(x, y)), std::int64_t(w.tileTypeMap(x, y)), std::int64_t(id),
                                   std::int64_t(w.waterMap(x, y)), std::int64_t(grows ? w.onTileStatusMap(x, y) : -9)})
                print.fold(static_cast<std::uint64_t>(v));
        }
    return print.value();
}

std::string pocketsText() {
    const Inventory& pockets = *Inventory::instance();
    std::string out = fmt::format("{} {}:", pockets.playerName, pockets.wallet);
    for (const auto& slot : pockets.invSlots) out += fmt::format(" {}x{}", slot.itemNo, slot.stack);
    return out;
}

bool backOnTitle() { return !Network::isActive() && TitleMenu::menu && TitleMenu::menu->object().activeInHierarchy(); }

void joinFromTitle(Game& game, int port, const std::string& name) {
    ASSERT_TRUE(game.waitForUnseen([] { return TitleIslandWait::islandReady() && TitleMenu::menu; }, 4000));
    if (!name.empty()) Inventory::instance()->playerName = name;
    clickWidget(game, "JoinGame");
    if (name.empty()) {
        clickWidget(game, "JoinMenu/Card/Character");
        clickWidget(game, "Row0");
    }
    CustomNetworkManager::manage->gamePort = port;
    CustomNetworkManager::manage->ipAddressField->text = "127.0.0.1";
    clickWidget(game, "JoinAddress");
}

bool onIslandAsJoined() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->isSpawned() && sharer->localChar && sharer->levelRebuilt && sharer->joinFinished &&
           !Network::isHost() && Inventory::instance()->localChar;
}

int othersConnected() {
    // Every peer's own list of the players here: the host's list of joined players is the host's alone,
    // and a guest counting it would never see another guest come or go.
    const NetworkNavMesh* players = NetworkNavMesh::nav;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    int n = 0;
    if (players)
        for (const auto& character : players->charMovementConnected)
            n += character && (!sharer || character.get() != sharer->localChar.get());
    return n;
}

bool upInTheMorning(Farmer& farmer, int night) {
    if (!farmer.sleepUntilMorning(night)) return false;
    const CharPickUp& seat = *farmer.player->get<CharPickUp>();
    for (int tries = 0; tries < 10 && seat.sitting; ++tries) {
        for (int i = 0; i < 40; ++i) farmer.frame();
        farmer.press("e");
    }
    return !seat.sitting && stepUntil(
                                farmer.frame, [] { return Inventory::instance()->CanMoveCharacter(); }, 300);
}

} // namespace fm::test
