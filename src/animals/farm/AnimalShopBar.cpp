/*
 * Fills one animal kind's offer from the templates, the item catalogue and the host's house
 * records. showKind stores the kind, refreshes the cached farm part, draws the pictures and hands
 * the house count to updateBarToShow, which sets texts, colours and the buy button. The static
 * lookups need no bar, so the count can be worked out first and passed in.
 */
#include "animals/farm/AnimalShopBar.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalJournal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Format.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "progression/ProgressUi.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

REGISTER_BEHAVIOUR(AnimalShopBar)

namespace {
constexpr vec4 kShort{1, 0, 0, 1};

const Object* templateOfKind(int kind) {
    const AnimalManager* animals = AnimalManager::manage;
    return animals ? animals->templateOf(kind) : nullptr;
}
} // namespace

// The normal colours are read from the widgets here, before updateBarToShow can tint them; read
// after a red tint, red would become the normal colour.
void AnimalShopBar::onCreate() {
    if (houseAmountText) defaultTextColor = houseAmountText->color;
    if (houseIcon) defaultHouseIconColor = houseIcon->color;
    takeKind();
}

// The pointer is borrowed from the kind's template, so it must be taken again whenever animalId
// changes. It is null for a kind with no template or no farm part.
void AnimalShopBar::takeKind() {
    const Object* source = templateOfKind(animalId);
    myFarmAnimalDetails = source ? source->get<FarmAnimal>() : nullptr;
}

// Zero means none is free, while -1 means no count could be made. A record counts only if its tile
// still holds this kind's house object: with three such records, one of them claimed, the result
// is 2.
int AnimalShopBar::freeHousesFor(int kind) {
    const Object* source = templateOfKind(kind);
    const FarmAnimal* part = source ? source->get<FarmAnimal>() : nullptr;
    const FarmAnimalManager* farm = FarmAnimalManager::manage;
    const WorldManager* world = WorldManager::instance();
    if (!part || part->animalHouse.empty() || !farm || !world || !Network::isHost()) return -1;
    const int houseObject = ObjectTables::objectId(part->animalHouse);
    int free = 0;
    for (const AnimalHouse& house : farm->animalHouses)
        if (!house.belongsToAnimal && WorldManager::isPositionOnMap(house.xPos, house.yPos) &&
            world->onTileMap(house.xPos, house.yPos) == houseObject)
            ++free;
    return free;
}

int AnimalShopBar::houseItemFor(int kind) {
    const Object* source = templateOfKind(kind);
    const FarmAnimal* part = source ? source->get<FarmAnimal>() : nullptr;
    const Inventory* catalogue = Inventory::instance();
    if (!part || part->animalHouse.empty() || !catalogue) return -1;
    // Ids are tried in rising order, so if two items place the same house the lower id wins.
    for (int id = 0; id < static_cast<int>(catalogue->allItems.size()); ++id)
        if (catalogue->isRealItem(id) && catalogue->allItems[id].placeable == part->animalHouse) return id;
    return -1;
}

void AnimalShopBar::showKind(int kind, int avaliableHouses) {
    animalId = kind;
    // Must come before updateBarToShow, which takes price and name from the cached part.
    takeKind();
    if (animalSprite) showFarmAnimalPicture(*animalSprite, kind, -1);
    if (animalIcon) showFarmAnimalPicture(*animalIcon, kind, -1);
    if (houseIcon)
        if (const int item = houseItemFor(kind); item >= 0)
            progressui::showPicture(*houseIcon, Inventory::instance()->allItems[item].key);
    updateBarToShow(avaliableHouses);
}

void AnimalShopBar::updateBarToShow(int avaliableHouses) {
    // Without a farm part the bar keeps its former texts, colours and button state.
    if (!myFarmAnimalDetails) return;
    const int price = myFarmAnimalDetails->baseValue;
    if (houseAmountText) {
        houseAmountText->setText(std::to_string(avaliableHouses));
        houseAmountText->color = avaliableHouses == 0 ? kShort : defaultTextColor;
    }
    if (houseIcon) houseIcon->color = avaliableHouses == 0 ? kShort : defaultHouseIconColor;
    const Inventory* pockets = Inventory::instance();
    // A wallet equal to the price is enough.
    const bool affordable = pockets && pockets->wallet >= price;
    if (moneyAmountText) {
        moneyAmountText->setText("<sprite=11>" + format::grouped(price));
        moneyAmountText->color = affordable ? defaultTextColor : kShort;
    }
    if (animalNameText) {
        // A young one is sold by the name of what it grows into.
        const Object* source = templateOfKind(animalId);
        const Object* grown = !myFarmAnimalDetails->growsInto.empty()
                                  ? Scene::current().findTemplate(myFarmAnimalDetails->growsInto)
                                  : nullptr;
        // The kind's own name is used only when no grown template was found; a grown template
        // without an AnimalAI leaves the name blank.
        const AnimalAI* ai = grown ? grown->get<AnimalAI>() : source ? source->get<AnimalAI>() : nullptr;
        animalNameText->setText(ai ? TransLoaderHalper::ToTrans(ai->animalName) : std::string());
    }
    // A count of -1 hides the button just as 0 does.
    if (buyButton) buyButton->setActive(avaliableHouses >= 1 && affordable);
}

} // namespace fm
