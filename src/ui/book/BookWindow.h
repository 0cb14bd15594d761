#pragma once
// BookWindow: the small window that held books and one conversation action fill. The machine manual
// names the machine the player faces and lists every item it accepts; the plant book shows a page
// about the plant in front; the forecast page shows tomorrow's weather. One page shows at a time.
// The held-book behaviour opens and closes the manual and the plant page; the conversation runner
// opens the forecast. One per scene, published in `book`.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "ui/buttons/InvButton.h"

#include <string>
#include <vector>

namespace fm {

struct InventoryItem;

class BookWindow : public Behaviour {
public:
    static BookWindow* book;

    /// How many item slots the manual page holds.
    int slotCount = 24;
    Ref<Object> bookWindow;
    Ref<Text> objectTitle;
    Ref<GridLayout> myGrid;
    Ref<Object> plantBook, machineBook, weatherForcast;
    Ref<Text> plantBookText;
    Ref<Object> nothingFound;
    /// The forecast page's close control and the words under its title.
    Ref<InvButton> forecastCloseButton;
    Ref<Text> forecastText;
    FIELDS(slotCount, bookWindow, objectTitle, myGrid, plantBook, machineBook, weatherForcast, plantBookText,
           nothingFound, forecastCloseButton, forecastText)

    /// The item slots of the manual page, made under the grid when the window is created.
    std::vector<Ref<FillRecipeSlot>> slots;
    /// The manual is open.
    bool open = false;
    /// The forecast page is open; the pockets count it as an open menu.
    bool weatherForecastOpen = false;
    /// The tile object the manual page was last filled for; kept between openings.
    int showingTileObjectId = -1;

    void openBook();
    void closeBook();
    /// The plant page with the given text; the caller sets the title itself.
    void openPlantBook(const std::string& textToShow);
    void OpenWeatherForecast();
    /// The forecast page's words: tomorrow's morning, afternoon and evening.
    static std::string forecastLines();
    void CloseWeatherForecast();

    /// One frame of the open manual: fill and show it for the machine in front, else hide it.
    void whileBookOpen();
    void getAllItemsForChanger(int tileObject);
    std::vector<int> GetAllItemsForWindMill() const;
    std::vector<int> GetAllItemsForSolarPanel() const;
    std::vector<int> GetAllItemsForWaterTank() const { return {}; }
    /// -1, 0 or 1 by the items' values.
    static int sortIngredients(const InventoryItem& a, const InventoryItem& b);
    /// The grid's columns for a list of n items.
    static int columnsFor(int n);

    void onCreate() override;
    void onDestroy() override;
    /// The cancel key closes the forecast page, as its close control does.
    void onFrame() override;

private:
    Routine manualRoutine();
    void showPage(Object* page);
    void showWindow(bool shown);
    void fillSlots(const std::vector<int>& items);
    /// Items the player has collected that a machine of this key takes in a positive amount.
    std::vector<int> itemsAcceptedBy(const std::string& machineKey) const;
};

} // namespace fm
