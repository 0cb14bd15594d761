#pragma once
// PediaManager: the journal's collection log of the local player. For every fish, bug, relic and
// critter (underwater creature) of the catalogue it counts how many were caught or found, and shows
// them on the journal's encyclopaedia page with their counts, places, seasons and times of day; a
// further page lists the recipes the player knows. The first catch of a bug or a fish counts as a
// task. The log is saved with the player's records ("pedia"). Published in `manage`.
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace fm {

struct PediaEntry {
    enum class Type { Fish = 0, Bug, Animal, FarmAnimal, Relic, Villager, Recipe, Critter };

    int itemId = -1;
    int entryType = 0;
    float largestSize = 1;
    /// How many were caught or found; 0 is undiscovered.
    int amountCaught = 0;
    FIELDS(itemId, entryType, largestSize, amountCaught)

    Type type() const { return static_cast<Type>(entryType); }
};

/// The saved log: the catch entries in list order.
struct PediaSave {
    std::vector<PediaEntry> entries;
    FIELDS(entries)

    void saveEntries(const std::vector<PediaEntry>& all) { entries = all; }
    void loadEntries() const;
    static void registerRecord();
};

class PediaEntryButton;
class HeartContainer;
class HoverToolTipOnButton;

class PediaManager : public Behaviour {
public:
    static PediaManager* manage;

    // --- Authored: the journal's page area.
    Ref<Object> pageParent;
    FIELDS(pageParent)

    /// One entry per fish, bug, relic and critter item in item-id order: the saved list.
    std::vector<PediaEntry> allEntries;
    /// One entry per item with a recipe, in item-id order; shown when the recipe is known.
    std::vector<PediaEntry> recipeEntries;
    /// One entry per resident definition, in resident-number order; its `itemId` is the resident's
    /// number. Made afresh each time the page is shown, as the roster and who has been met change.
    std::vector<PediaEntry> villagerEntries;
    bool pediaOpen = false;
    bool entryFullScreenOpen = false;
    PediaEntry::Type showingType = PediaEntry::Type::Fish;
    std::vector<PediaEntryButton*> showingButtons;

    // The page and its detail view, made when the manager starts.
    Ref<Object> page, grid, entryFullScreenWindow, bugAndFishDetailBox;
    Ref<Text> fishAmountText, bugAmountText, relicAmountText, critterAmountText;
    Ref<Text> entryTitle, entryDesc, caughtAmountText, locationText;
    Ref<UiImage> entryIcon;
    std::vector<Ref<Text>> timeIcons, seasonIcons;
    /// The detail view's row of friendship hearts, shown for a resident.
    Ref<Object> heartBox;
    std::vector<Ref<HeartContainer>> hearts;

    /// Whether the item is already in the local player's encyclopaedia.
    static bool isInPedia(int itemId);
    /// What a bug or fish book shows over a creature of that item: its worth and name once caught,
    /// question marks before.
    static std::string bookTagText(int itemId);
    /// Counts one more catch or find of the item; the first of a bug or a fish is reported as a task.
    static void addCaughtToList(int itemId);
    /// A fish, or a bug, of this season's catch tables that the player has not caught yet; -1 when all
    /// are known. The fishing and bug tips in the mail name it.
    static int getUndiscoveredFish();
    static int getUndiscoveredBug();
    /// Entries of a type, or only those caught at least once.
    int getPediaEntryAmount(PediaEntry::Type typeToCount, bool countingUnlocked) const;

    // --- The journal's calls.
    static void openPedia();
    static void closePedia();
    static bool entryFullScreenShown();
    static void closeEntryDetails();

    void showEntryType(PediaEntry::Type type);
    void showEntryDetails(const PediaEntry& entry);
    void countPediaEntries();
    /// Builds the lists from the catalogue; saved entries are applied over them afterwards.
    void buildLists();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void buildPage();
};

/// One square of the encyclopaedia page.
class PediaEntryButton : public Behaviour {
public:
    PediaEntry showingEntry;
    Ref<UiImage> itemImage, backing;
    Ref<Text> nameText;
    /// Shown on a fish, bug or critter the museum already holds.
    Ref<UiImage> museumIcon;
    /// The name shown beside the pointer while it rests on the square; "???" until it is found.
    Ref<HoverToolTipOnButton> myHoverName;
    /// A resident's square: its friendship hearts, and whether its face is still being photographed.
    Ref<Object> heartRow;
    std::vector<Ref<HeartContainer>> hearts;
    bool awaitingPortrait = false;

    static PediaEntryButton* make(Object* parent, const std::string& name);
    void setUpButton(const PediaEntry& entry);
    /// Opens the entry's details; an undiscovered one opens nothing.
    void pressButton();
    int getEntryNumber() const { return showingEntry.itemId; }
    /// Puts a resident's face on the square once its portrait has been taken.
    void onFrame() override;
};

} // namespace fm
