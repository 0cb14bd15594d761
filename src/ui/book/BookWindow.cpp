/*
 * Drives one window with three pages: the machine manual, the plant text and tomorrow's forecast.
 * Opening the manual starts a routine that calls whileBookOpen each frame until open turns false;
 * that call reads the tile the local player has selected, and refills the slots only when the
 * machine differs from showingTileObjectId. The forecast runs on its own flag,
 * weatherForecastOpen, and closes through its button, whether clicked or triggered by the cancel
 * key. The pages share the window object and its title, so showPage switches them before the
 * window is shown.
 */
#include "ui/book/BookWindow.h"

#include "engine/net/SyncList.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/records/WeatherData.h"
#include "time/weather/WeatherManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm {

BookWindow* BookWindow::book = nullptr;

namespace {

/// The wind and the sun sources: machines in their reach run on what they give.
constexpr int windMillObject = 16;
constexpr int solarPanelObject = 703;

const WorldManager* world() { return WorldManager::instance(); }

// Call this after weatherForecastOpen has changed, as the pockets count the forecast page as an
// open menu.
void settlePockets() {
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
}

} // namespace

void BookWindow::onCreate() {
    book = this;
    if (forecastCloseButton) forecastCloseButton->onButtonPress.subscribe(this, [this] { CloseWeatherForecast(); });
    // Slots are made once here and reused; fillSlots only switches them on and off. Without a grid
    // the list stays empty and the manual shows no items.
    if (myGrid)
        for (int i = 0; i < slotCount; ++i)
            slots.emplace_back(
                FillRecipeSlot::make(&myGrid->object(), FillRecipeSlot::Style::Grid, "Slot " + std::to_string(i)));
}

void BookWindow::onDestroy() {
    // Clears the pointer only if it still names this window, so destroying an old one leaves a
    // newer one published.
    if (book == this) book = nullptr;
}

void BookWindow::onFrame() {
    // Goes through the button instead of calling CloseWeatherForecast directly, so the key gets
    // the same sound and press guard as a click. InvButton raises its action on a later frame, so
    // the page closes then.
    if (weatherForecastOpen && InputMaster::input && InputMaster::input->UICancel() && forecastCloseButton)
        forecastCloseButton->press();
}

// Acts only on a real change, which lets whileBookOpen call it every frame without switching the
// window on again.
void BookWindow::showWindow(bool shown) {
    if (bookWindow && bookWindow->activeSelf() != shown) bookWindow->setActive(shown);
}

// Passing a null page hides all three, since no existing page equals it.
void BookWindow::showPage(Object* page) {
    for (Object* each : {machineBook.get(), plantBook.get(), weatherForcast.get()})
        if (each) each->setActive(each == page);
}

void BookWindow::openBook() {
    open = true;
    showPage(machineBook.get());
    // Ends any earlier loop first. After a close and reopen within one frame the old loop would
    // find open true again and run beside the new one.
    stopRoutines("manual");
    startRoutine(manualRoutine(), "manual");
}

void BookWindow::closeBook() {
    open = false;
    showWindow(false);
}

void BookWindow::openPlantBook(const std::string& textToShow) {
    showPage(plantBook.get());
    if (plantBookText) plantBookText->setText(textToShow);
    showWindow(true);
}

std::string BookWindow::forecastLines() {
    // Under the pictures, tomorrow's three patterns in words, as the weather rolled them a day ahead.
    const SyncList<WeatherData>* tomorrow = WeatherManager::tomorrowsWeather();
    if (!tomorrow || tomorrow->size() == 0) return TransLoaderHalper::ToTrans("The sky has not made up its mind yet.");
    std::string out;
    for (int i = 0; i < tomorrow->size() && i < 3; ++i) {
        const WeatherData& w = (*tomorrow)[i];
        // The first match wins, so a pattern both stormy and rainy reads "Storming". Wind is
        // always added; heat wave and shooting stars only when set. A rainy, windy pattern with
        // shooting stars gives "Raining, strong wind, shooting stars".
        const char* sky = w.isStormy     ? "Storming"
                          : w.isRainy    ? "Raining"
                          : w.isFoggy    ? "Foggy"
                          : w.isOvercast ? "Overcast"
                                         : "Fine";
        std::string words = TransLoaderHalper::ToTrans(sky);
        words += ", " + TransLoaderHalper::ToTrans(w.isWindy ? "strong wind" : "light wind");
        if (w.isHeatWave) words += ", " + TransLoaderHalper::ToTrans("a heat wave");
        if (w.isMeteorShower) words += ", " + TransLoaderHalper::ToTrans("shooting stars");
        if (!out.empty()) out += "   \u00b7   ";
        out += words;
    }
    return out;
}

void BookWindow::OpenWeatherForecast() {
    // Set before settlePockets runs at the end, so the pockets see the page as open.
    weatherForecastOpen = true;
    showPage(weatherForcast.get());
    if (objectTitle) objectTitle->setText(TransLoaderHalper::ToTrans("Weather Forecast"));
    if (forecastText) forecastText->setText(forecastLines());
    showWindow(true);
    settlePockets();
}

void BookWindow::CloseWeatherForecast() {
    weatherForecastOpen = false;
    if (weatherForcast) weatherForcast->setActive(false);
    showWindow(false);
    settlePockets();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

Routine BookWindow::manualRoutine() {
    while (open) {
        whileBookOpen();
        co_await nextFrame();
    }
    showWindow(false);
}

void BookWindow::whileBookOpen() {
    const CharInteract* interact = CharInteract::local();
    const WorldManager* w = world();
    if (!interact || !w) {
        showWindow(false);
        return;
    }
    const ivec2 tile = interact->selectedTile;
    if (!w->onTileMap.inBounds(tile.x, tile.y)) {
        showWindow(false);
        return;
    }
    const int t = w->onTileMap(tile.x, tile.y);
    // The order matters: the id is checked for range before it indexes allObjectSettings. The wind
    // mill and solar panel are let through by the next test even without a changer.
    const bool machine = t >= 1 && w->validObjectId(t) && w->allObjectSettings[static_cast<std::size_t>(t)].hasChanger;
    if (!machine && t != windMillObject && t != solarPanelObject) {
        showWindow(false);
        return;
    }
    // The same machine as last time needs no refill, even after the book was closed and reopened,
    // because the id outlives the closing.
    if (t == showingTileObjectId) {
        showWindow(true);
        return;
    }
    // Hidden and shown again so that the opening animation plays for the new machine.
    showWindow(false);
    showingTileObjectId = t;
    getAllItemsForChanger(t);
    showWindow(true);
}

// Goes through the whole catalogue and returns item ids in catalogue order; fillSlots sorts them
// later. Inert items, fish and items without change rules are skipped, and one rule for this
// machine with a positive amount is enough.
std::vector<int> BookWindow::itemsAcceptedBy(const std::string& machineKey) const {
    std::vector<int> out;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return out;
    for (std::size_t id = 0; id < pockets->allItems.size(); ++id) {
        const InventoryItem& item = pockets->allItems[id];
        if (item.inert || !item.itemChange || item.fish) continue;
        const auto& rules = item.itemChange->changesAndTheirChanger;
        const bool accepted = std::any_of(rules.begin(), rules.end(), [&](const ItemChangeRule& rule) {
            return rule.machine == machineKey && rule.amountNeeded > 0;
        });
        if (accepted) out.push_back(static_cast<int>(id));
    }
    return out;
}

std::vector<int> BookWindow::GetAllItemsForWindMill() const {
    // No changer is authored to run on wind yet: the list stays empty and the notice shows.
    return {};
}

std::vector<int> BookWindow::GetAllItemsForSolarPanel() const {
    // No changer is authored to run on the sun yet: the list stays empty and the notice shows.
    return {};
}

// Compares by value only, so two items of equal value give 0 and std::sort may leave them in
// either order.
int BookWindow::sortIngredients(const InventoryItem& a, const InventoryItem& b) {
    return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
}

// Short lists get one row as wide as the list: 5 items give 5 columns, and 0 is raised to 1. From
// 8 to 16 there are 8 columns, so 12 items make rows of 8 and 4; from 17 on there are 12.
int BookWindow::columnsFor(int n) {
    if (n < 8) return std::max(n, 1);
    if (n <= 16) return 8;
    return 12;
}

void BookWindow::getAllItemsForChanger(int tileObject) {
    const WorldManager* w = world();
    const Inventory* pockets = Inventory::instance();
    if (!w || !pockets || !w->validObjectId(tileObject)) return;
    const TileObjectSettings& settings = w->allObjectSettings[static_cast<std::size_t>(tileObject)];
    if (objectTitle) {
        // The machine is named by the item it is picked up as (the one that places it), else by its own name.
        const InventoryItem* asItem = nullptr;
        for (const InventoryItem& item : pockets->allItems)
            if (!item.inert && item.placeable == settings.key) {
                asItem = &item;
                break;
            }
        objectTitle->setText(asItem ? asItem->getInvItemName() : TransLoaderHalper::ToTrans(settings.name));
    }
    std::vector<int> items = itemsAcceptedBy(settings.key);
    // The special lists are asked only when the ordinary rules found nothing, so an item with a
    // rule for this machine's key takes precedence.
    if (items.empty() && tileObject == solarPanelObject) items = GetAllItemsForSolarPanel();
    if (items.empty() && tileObject == windMillObject) items = GetAllItemsForWindMill();
    fillSlots(items);
}

void BookWindow::fillSlots(const std::vector<int>& unsorted) {
    const Inventory* pockets = Inventory::instance();
    // Sorting needs a copy, as the caller's list is const.
    std::vector<int> items = unsorted;
    if (items.empty()) {
        if (myGrid) myGrid->columns = 2;
        if (nothingFound) nothingFound->setActive(true);
        for (auto& slot : slots)
            if (slot) slot->object().setActive(false);
        return;
    }
    if (nothingFound) nothingFound->setActive(false);
    if (pockets)
        std::sort(items.begin(), items.end(),
                  [&](int a, int b) { return sortIngredients(*pockets->item(a), *pockets->item(b)) < 0; });
    if (myGrid) myGrid->columns = columnsFor(static_cast<int>(items.size()));
    // Visits every slot, not just the used ones, so leftovers from a longer list are hidden: after
    // 10 items, a list of 4 switches off slots 4 to 9. Items beyond the number of slots are not
    // shown.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        const bool used = i < items.size();
        slots[i]->object().setActive(used);
        if (!used) continue;
        slots[i]->fillDeedBuySlot(items[i]);
        if (slots[i]->itemAmounts) slots[i]->itemAmounts->setText({});
    }
}

REGISTER_BEHAVIOUR(BookWindow)

} // namespace fm
