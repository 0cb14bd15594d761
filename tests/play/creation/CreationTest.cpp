// New island through the creator: the player tries looks on the turntable model, names themself,
// starts the island, and stands on it wearing what they chose, with the title gone.
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm {
namespace {

// A missing object counts as not shown, so this can be polled before a screen exists. An active
// object under a hidden parent is not shown either.
bool shown(test::Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

/// Clicks the middle of an interface element reached by path (several rows share button names).
void click(test::Game& game, Object* widget) {
    // A failed assertion here returns from this helper only; the test that called it carries on to
    // its next line.
    ASSERT_TRUE(game.tap(widget));
    game.step();
}

TEST(Creation, NewIslandDressesThePlayerInTheChosenLooks) {
    test::FaultWatch faults;
    // Drawing is slow without a GPU: pictures only when asked for (FENMOOR_SHOTS=1).
    test::Game game({.drawing = std::getenv("FENMOOR_SHOTS") != nullptr});
    // Both are needed: the button pressed next belongs to the menu, and the title's island must be
    // ready by then.
    ASSERT_TRUE(game.waitFor([&] { return TitleIslandWait::islandReady() && shown(game, "MenuButtons"); }, 3000));
    game.step(60);
    ASSERT_TRUE(TitleMenu::menu && TitleMenu::menu->newGameButton);
    TitleMenu::menu->newGameButton->press();
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "CreationScreen"); }, 60));
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    ASSERT_NE(creator, nullptr);
    ASSERT_TRUE(creator->isOpen);

    Object* looks = game.find("Looks");
    ASSERT_NE(looks, nullptr);
    click(game, looks->find("Hair/Next"));
    click(game, looks->find("Hair/Next"));
    // Two steps forward reach 2 because the creator opens on style 0.
    EXPECT_EQ(creator->hairStyleNo, 2);
    click(game, looks->find("Shirt/Prev"));
    // From shirt 0 one step back lands on the last index. With 12 shirts that is index 11, while
    // the label counts from one and reads "12 / 12".
    EXPECT_EQ(creator->shirtNo, static_cast<int>(creator->allShirts.size()) - 1) << "stepping back wraps round";
    EXPECT_EQ(looks->find("Shirt/Value")->get<Text>()->text,
              fmt::format("{} / {}", creator->allShirts.size(), creator->allShirts.size()));
    ASSERT_TRUE(creator->hairOnHead);
    click(game, &creator->randomButton->object());
    game.step(30);
    game.screenshot("creation_window");

    // The click puts the box in focus, so that the typed text goes into it.
    click(game, &creator->nameBox->object());
    Input::simulateText("Wren");
    game.step(2);
    // Set before the confirm button is pressed, since confirming starts the hosting that uses the
    // port.
    CustomNetworkManager::manage->gamePort = test::freeLoopbackPort();
    // Read after the random button has changed the looks and before confirming. Hair is kept as
    // its style number, but a shirt is worn as an item, so its list index is turned into an item
    // id.
    int hair = creator->hairStyleNo, shirt = creator->shirtItemId(creator->shirtNo);
    click(game, &creator->confirmButton->object());
    ASSERT_TRUE(game.waitFor([&] { return Network::playerObject(Network::localConnection()) != nullptr; }, 1200));
    game.step(30);
    EXPECT_FALSE(shown(game, "CreationScreen"));
    // Passes whether the menu is gone altogether or only hidden.
    EXPECT_FALSE(TitleMenu::menu && TitleMenu::menu->object().activeInHierarchy());

    Inventory* inventory = Inventory::instance();
    EXPECT_EQ(inventory->playerName, "Wren");
    EXPECT_EQ(inventory->islandName, CharacterCreatorScript::defaultIslandName);
    auto* equip = Network::playerObject(Network::localConnection())->get<EquipItemToChar>();
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(inventory->localChar.get(), equip);
    EXPECT_EQ(equip->hairId.get(), hair);
    EXPECT_EQ(equip->shirtId.get(), shirt);
    EXPECT_EQ(equip->pantsId.get(), inventory->idOfKey(creator->shorts));
    EXPECT_EQ(equip->playerName.get(), "Wren");
    // The ids above show what was shared; these show that the hair and clothes were really put on
    // the model.
    EXPECT_TRUE(equip->hairOnHead);
    EXPECT_TRUE(equip->shirtRen);
    EXPECT_TRUE(equip->pantsRen);
    game.step(240);
    game.screenshot("creation_hosted");
}

} // namespace
} // namespace fm
