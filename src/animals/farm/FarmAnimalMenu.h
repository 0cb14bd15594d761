#pragma once
// FarmAnimalMenu: the window in which a player names and pays for an animal it buys, and the
// journal page that lists the owned animals. Confirming asks the host for the carry box with the
// animal inside, made at the shop's spawn point or at the buyer.
#include "animals/farm/AnimalShopBar.h"
#include "animals/farm/FarmAnimalBoxChecker.h"
#include "animals/farm/FarmAnimalJournal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "trade/shop/ShopBuyDrop.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fm {

class RenderTarget;

class FarmAnimalMenu : public Behaviour {
public:
    static FarmAnimalMenu* menu;

    Ref<Object> farmAnimalMenu;
    Ref<TextField> newAnimalName;
    Ref<Text> animalKindText, animalCostText;
    /// The kind's picture, in the look being bought.
    Ref<UiImage> buyAnimalImage;
    /// The free houses of the kind's house on the island, shown to the host beside the price.
    Ref<AnimalShopBar> shopBar;
    Ref<Object> buyButton, cancelButton;
    /// Where new boxes appear; at the buyer when unset.
    Ref<Object> spawnFarmAnimalPos;
    /// Names offered by default; a list of its own when left empty.
    std::vector<std::string> randomNames;
    /// The journal's page area, where the animal page is made.
    Ref<Object> pageParent;
    FIELDS(farmAnimalMenu, newAnimalName, animalKindText, animalCostText, buyAnimalImage, shopBar, buyButton,
           cancelButton, spawnFarmAnimalPos, randomNames, pageParent)

    /// The area looked through for a box still waiting where the buyer stands.
    Ref<FarmAnimalBoxChecker> checkForAnimalPos;

    Ref<Object> farmAnimalPage, buttonSpawnWindow, emptyHint;
    Ref<AnimalHouseMenu> animalHouseMenu;
    /// The pointer the camera looks at when it shows a tile; made at start when the scene has none.
    Ref<Object> selectorTrans;
    std::vector<FarmAnimalButton*> animalButtons;
    /// The page's filter buttons, all first, and the group they show (-1: all).
    std::vector<Ref<UiImage>> filterButtons;
    int showingGroup = -1;
    /// The kind and look of the window last opened.
    int animalCurrentlyBuying = 9;
    int setAnimalVariation = -1;

    /// The buy window or the journal page is open.
    static bool farmAnimalMenuOpen();
    /// Opens the buying window for an animal kind and look (-1: one of its looks at random).
    static void openAnimalMenu(int animalId, int variation);
    /// Opens it for the animal of the stall the local player asked at (one of its looks at random).
    static void openAnimalMenuForStall();
    /// The journal's animal page: shown with its list made afresh, or hidden.
    static void openJournalTab();
    static void closeJournalTab();
    static void refreshJournalButtons();
    /// Kind group first, then youngest first.
    static int sortButtons(const FarmAnimalButton& a, const FarmAnimalButton& b);
    /// Shows only the entries of one group; -1 shows all.
    static void showAnimalsOnly(int animalSortId);
    static bool journalTabOpen() { return menu && menu->journalOpen_; }

    /// The buy button: an empty name is refused; otherwise the price is paid and the box asked for.
    void buyAnimalAndName();
    /// The cancel button.
    void cancleNameAndBuyButton();
    void closeAnimalMenu();
    std::string getRandomName() const;
    /// The name in the field, for the conversation that follows a purchase.
    std::string getLastAnimalName() const;
    /// The price of the kind being bought.
    int price() const;
    /// Whether a bought animal's box still waits in the building the local player stands in.
    bool checkIfAnimalBoxIsInShop();
    /// The camera looks at where the box appears while the seller talks.
    void moveCameraToAnimalBox();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void setUpRandomNames();
    Routine moveCameraToBoxWhileInConvo();
    void buildJournalPage();
    void buildFilterRow(Object* page);
    bool open_ = false, journalOpen_ = false;
    /// The stall the open window buys from; none for a pup chosen in conversation.
    Ref<ShopBuyDrop> buyingFrom_;
};

} // namespace fm
