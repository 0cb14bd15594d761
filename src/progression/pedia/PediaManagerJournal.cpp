// The journal's encyclopaedia page: a tab per kind of catch, one for the residents and one for known
// recipes, a square per entry (undiscovered ones kept a mystery), the found counts, and the detail view
// of one entry. A resident the player has met shows its face and its friendship in hearts.
#include "animals/AnimalManager.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "player/skills/CharLevelManager.h"
#include "progression/ProgressUi.h"
#include "progression/pedia/PediaManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "townlife/museum/MuseumManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "ui/buttons/InvButton.h"
#include "ui/hud/HeartContainer.h"
#include "ui/windows/HoverToolTipOnButton.h"

#include <algorithm>
#include <cctype>

namespace fm {

using namespace progressui;

// Draws the journal's encyclopaedia page and answers clicks on it. buildPage lays out the tabs,
// the square list and the detail view once, and leaves them hidden; openPedia then shows the page
// on the fish tab. Choosing a tab runs showEntryType, which throws away the old squares, picks and
// orders the entries, and makes a PediaEntryButton for each. A pressed square hands its entry back
// to showEntryDetails through PediaManager::manage. Squares and detail view share the helpers
// below, so both use the same test for a met resident and the same portrait loading.
REGISTER_BEHAVIOUR(PediaEntryButton)

namespace {

using Type = PediaEntry::Type;

// An empty reference is skipped, so callers can pass parts that were not built. setActive runs
// just when the state really changes.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void show(const Ref<UiImage>& image, bool on) {
    if (image && image->object().activeSelf() != on) image->object().setActive(on);
}

// Gives null when there is no inventory yet or the id is not a real item, so callers have to test
// the result before use.
const InventoryItem* itemOf(int id) {
    const Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}

/// The picture of an entry not found yet.
constexpr const char* kNotFoundPicture = "icon:30";
// Shared by the list's grid and by PediaEntryButton::make; changing it in one place keeps cell and
// card the same size.
constexpr glm::vec2 kSquareSize{112, 124};

// A creature's season data wins over a relic's. The result points into the item's own data, and is
// null for an item that has neither, such as a plain recipe.
const SeasonAndTime* seasonOf(const InventoryItem& item) {
    if (const SeasonAndTime* creature = item.creatureSeason()) return creature;
    return item.relic ? &item.relic->myseason : nullptr;
}

/// Where a creature lives, as its catch tables name the places.
std::string placesText(const InventoryItem& item) {
    const AnimalManager* animals = AnimalManager::manage;
    return animals ? animals->pediaPlaces(item) : std::string{};
}

/// The detail view's picture of a catch and its line: a fish's wide painting, a bug's square photo,
/// a sea creature's or a find's picture, each falling back to the item's own picture.
struct GuidePicture {
    // Picture name as showPicture takes it, either a guide picture or the item's key.
    std::string source;
    // Becomes the icon's sizeDelta in the detail view, so a wide painting is not squeezed into a
    // square.
    glm::vec2 size;
    std::string line;
};
// The entry's type and the matching item data must both be present for a special picture. A relic,
// a recipe or an item without that data falls through to the last return: its own key, 128 by 128,
// with no line.
GuidePicture guidePicture(const InventoryItem& item, PediaEntry::Type type) {
    const auto either = [&](const std::string& own) { return own.empty() ? item.key : own; };
    // A guide picture that names a model is shown as the item's own icon, drawn from that model: an
    // image cannot show a model's address.
    const auto isModel = [](const std::string& own) { return own.ends_with(".json"); };
    // Tested before the general fish case, because a model's icon is square and would be stretched
    // by the 320 by 160 frame of the paintings.
    if (type == PediaEntry::Type::Fish && item.fish && isModel(item.fish->pediaImage))
        return {item.key, {160, 160}, TransLoaderHalper::ToTrans(item.fish->pediaDesc)};
    if (type == PediaEntry::Type::Fish && item.fish)
        return {either(item.fish->pediaImage), {320, 160}, TransLoaderHalper::ToTrans(item.fish->pediaDesc)};
    // Bugs and sea creatures keep their one line in the item's own description.
    if (type == PediaEntry::Type::Bug && item.bug)
        return {isModel(item.bug->bugPediaPhoto) ? item.key : either(item.bug->bugPediaPhoto),
                {160, 160},
                item.getItemDescription(0)};
    if (type == PediaEntry::Type::Critter && item.underwaterCreature)
        return {isModel(item.underwaterCreature->pediaPhoto) ? item.key : either(item.underwaterCreature->pediaPhoto),
                {128, 128},
                item.getItemDescription(0)};
    return {item.key, {128, 128}, {}};
}

// A 0 in the list stands for every value. With {1, 3} the values 1 and 3 are lit; with {0} all
// are; an empty list lights none.
template <class E> bool lit(const std::vector<E>& values, int value) {
    for (const E v : values)
        if (static_cast<int>(v) == 0 || static_cast<int>(v) == value) return true;
    return false;
}

// An unknown item, or one without season data, counts as 0 and so sorts ahead of entries with a
// higher rarity.
int rarityOf(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    const SeasonAndTime* season = item ? seasonOf(*item) : nullptr;
    return season ? static_cast<int>(season->myRarity) : 0;
}

// The order matters: the name at index i belongs to season value i + 1, because 0 is taken by the
// match-all value in lit. The times of day below follow the same rule.
const char* const kSeasonNames[] = {"Summer", "Autumn", "Winter", "Spring"};
const char* const kTimeNames[] = {"Morning", "Day", "Night"};

/// The resident's definition and the local player's standing with it, when it has been met.
struct Acquaintance {
    // Never null in a value returned by metResident, which checks it first.
    NPCDetails* details = nullptr;
    // The level at the moment of the call; a later change in friendship needs a new metResident
    // call to be seen.
    int relationship = 0;
};
// The single gate for residents: squares, clicks and the detail view all ask here. A missing
// definition or a missing status counts the same as not having met.
std::optional<Acquaintance> metResident(int npcNo) {
    NPCDetails* d = NPCDetails::get(npcNo);
    const NPCStatus* s = NPCManager::status(npcNo);
    if (!d || !s || !s->hasMet) return std::nullopt;
    return Acquaintance{d, s->relationshipLevel};
}

// Each heart receives the whole level, not its share of it, so the same call serves rows of any
// length.
void showHearts(const std::vector<Ref<HeartContainer>>& hearts, int level) {
    for (const Ref<HeartContainer>& h : hearts)
        if (h) h->updateHealth(level);
}

/// Shows a resident's portrait on an image; false while it is still being photographed.
bool showPortrait(UiImage& image, NPCDetails& resident, int npcNo) {
    std::shared_ptr<Texture> face = resident.GetNPCSprite(npcNo);
    if (!face) {
        // Drops any earlier face before the placeholder goes in, so that another resident's
        // portrait cannot linger on a reused image.
        image.texture.reset();
        showPicture(image, kNotFoundPicture);
        return false;
    }
    // The icon number and picture name left by the placeholder are cleared and the tint is set
    // back to white, leaving the face as the image's one source in its true colours.
    image.icon = -1;
    image.picture.clear();
    image.color = {1, 1, 1, 1};
    image.texture = std::move(face);
    return true;
}

} // namespace

// ------------------------------------------------------------------------------------------- page

void PediaManager::buildPage() {
    // Without a parent nothing is built and page, grid and entryFullScreenWindow stay as they
    // were; the other methods cope with that through show and their own null checks.
    if (!pageParent) return;
    UiImage* back = card(pageParent.get(), "Encyclopaedia", progressui::fill(), paper, 24);
    back->raycastTarget = true;
    Object* p = back->objectPtr();
    page = Ref<Object>(p);
    Text* heading =
        caption(p, "Title", {{0, 1}, {0, 1}, {0, 1}, {28, -18}, {360, 44}}, "Field guide", 30, TextAlign::Left, true);
    shrinkToFit(*heading, 14);

    // A tab per page, each with its found count beneath.
    struct Tab {
        const char* name;
        Type type;
        Ref<Text>* count;
    };
    // The last column points at the member that receives the count label. Residents and Recipes
    // carry null there, so they get a tab but no count.
    const Tab tabs[] = {{"Fish", Type::Fish, &fishAmountText},           {"Bugs", Type::Bug, &bugAmountText},
                        {"Critters", Type::Critter, &critterAmountText}, {"Relics", Type::Relic, &relicAmountText},
                        {"Residents", Type::Villager, nullptr},          {"Recipes", Type::Recipe, nullptr}};
    float x = 28;
    constexpr float tabStep = 92;
    for (const Tab& tab : tabs) {
        // Copied out of the table because the click handler outlives this function, while tab
        // refers to a local array. Capturing the reference would leave the handler reading a dead
        // row.
        const Type type = tab.type;
        button(p, std::string("Tab") + tab.name, {{0, 1}, {0, 1}, {0, 1}, {x, -70}, {tabStep - 6, 40}}, tab.name, teal,
               this, [this, type] { showEntryType(type); });
        if (tab.count)
            *tab.count = Ref<Text>(label(p, std::string("Count") + tab.name,
                                         {{0, 1}, {0, 1}, {0, 1}, {x, -112}, {tabStep - 6, 24}}, "", 16,
                                         TextAlign::Center, true, faded));
        // Tabs start at 28, 120, 212 and so on; each is 86 wide, which leaves a gap of 6. The
        // sixth ends at 488 + 86 = 574.
        x += tabStep;
    }

    // The squares, four to a row, scrolling.
    Object* content = squareList(p, "List", {{0, 0}, {0, 1}, {0, 0}, {20, 20}, {520, -160}}, kSquareSize);
    // This is the scrolled content, not the scroll list around it. showEntryType therefore looks
    // for the ScrollList among its parents.
    grid = Ref<Object>(content);

    // The detail view on the right.
    UiImage* view = card(p, "EntryDetails", {{1, 0}, {1, 1}, {1, 0}, {-20, 20}, {360, -40}}, cream, 20, true);
    Object* v = view->objectPtr();
    entryFullScreenWindow = Ref<Object>(v);
    // From the top: the picture, the name, a description of up to three lines, then the catch details
    // stacked up from the bottom, each in a band of its own so that none runs into the next.
    card(v, "IconBack", at({0.5f, 1}, {0, -8}, {340, 168}), paper, 18);
    entryIcon = Ref<UiImage>(picture(v, "Icon", at({0.5f, 1}, {0, -12}, {128, 128}), kNotFoundPicture));
    entryTitle =
        Ref<Text>(label(v, "Name", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -180}, {-30, 36}}, "", 28, TextAlign::Center, true));
    shrinkToFit(*entryTitle, 14);
    entryDesc = Ref<Text>(label(v, "Description", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -214}, {-40, 56}}, "", 17,
                                TextAlign::Center, false, ink));
    // A long description wraps and shrinks to stay in its band.
    entryDesc->autoSize = true;
    // Shrinking stops at 12, and the upper limit is the label's own size, so a short text is never
    // enlarged to fill the band.
    entryDesc->minSize = 12;
    entryDesc->maxSize = entryDesc->size;
    Object* details = node(v, "Details", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-30, 150}});
    bugAndFishDetailBox = Ref<Object>(details);
    caption(details, "CaughtLabel", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 22}}, "Found", 15, TextAlign::Center, false,
            faded);
    caughtAmountText = Ref<Text>(
        label(details, "Caught", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {0, 28}}, "", 24, TextAlign::Center, true));
    locationText = Ref<Text>(label(details, "Location", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -46}, {0, 24}}, "", 18,
                                   TextAlign::Center, false, teal));
    shrinkToFit(*locationText, 12);
    // Emptied before filling, since showEntryDetails takes a label's index as its season or time;
    // leftovers from an earlier build would shift that.
    seasonIcons.clear();
    timeIcons.clear();
    // Four labels of 76 take 304 and the three times below take 303, so both rows fit the box,
    // which is 330 wide (360 less 30).
    for (int i = 0; i < 4; ++i)
        seasonIcons.emplace_back(caption(details, kSeasonNames[i], {{0, 0}, {0, 0}, {0, 0}, {i * 76.0f, 44}, {76, 26}},
                                         kSeasonNames[i], 16, TextAlign::Center, true));
    for (int i = 0; i < 3; ++i)
        timeIcons.emplace_back(caption(details, kTimeNames[i], {{0, 0}, {0, 0}, {0, 0}, {i * 101.0f, 10}, {101, 26}},
                                       kTimeNames[i], 16, TextAlign::Center, true));
    // heartRow also fills the hearts list, which showEntryDetails later updates. The row shares
    // the lower part of the view with the catch details, so just one of the two is shown at a
    // time.
    heartBox = Ref<Object>(progressui::heartRow(v, "Hearts", at({0.5f, 0}, {0, 150}, {138, 28}), 26, hearts));
    show(heartBox, false);
    show(entryFullScreenWindow, false);
    show(page, false);
}

// The squares are made before the page becomes visible, and the counts are written on each
// opening, so both reflect what was caught since the last one.
void PediaManager::openPedia() {
    if (!manage) return;
    manage->pediaOpen = true;
    manage->showEntryType(Type::Fish);
    show(manage->page, true);
    manage->countPediaEntries();
}

// The detail view is closed too; otherwise its open flag would stay set and entryFullScreenShown
// would go on answering true with the page hidden.
void PediaManager::closePedia() {
    if (!manage) return;
    manage->pediaOpen = false;
    closeEntryDetails();
    show(manage->page, false);
}

bool PediaManager::entryFullScreenShown() { return manage && manage->entryFullScreenOpen; }

// Clears the flag and hides the window but leaves its contents, as showEntryDetails fills in what
// it needs on the next opening.
void PediaManager::closeEntryDetails() {
    if (!manage) return;
    manage->entryFullScreenOpen = false;
    show(manage->entryFullScreenWindow, false);
}

// Each text reads like "3 / 40": the amount asked for with true, then the one asked for with
// false. A label that was not built is skipped.
void PediaManager::countPediaEntries() {
    const auto write = [this](const Ref<Text>& text, Type type) {
        if (text)
            text->setText(std::to_string(getPediaEntryAmount(type, true)) + " / " +
                          std::to_string(getPediaEntryAmount(type, false)));
    };
    write(fishAmountText, Type::Fish);
    write(bugAmountText, Type::Bug);
    write(relicAmountText, Type::Relic);
    write(critterAmountText, Type::Critter);
}

// Works in three steps: remove the old squares, gather and order the entries for the type, then
// build new squares. The entries are collected in a local list, so the order of allEntries and
// recipeEntries is left alone.
void PediaManager::showEntryType(Type type) {
    showingType = type;
    // The objects must be destroyed before the list is cleared, as the list is what leads to them
    // here.
    for (PediaEntryButton* b : showingButtons) b->object().destroy();
    showingButtons.clear();
    if (!grid) return;
    std::vector<PediaEntry> shown;
    if (type == Type::Villager) {
        // Rebuilt from the resident definitions on every visit to the tab. In these entries itemId
        // holds the resident's number, not an item, which is why later code checks the type before
        // calling itemOf.
        villagerEntries.clear();
        for (int n = 0; n < NPCDetails::count(); ++n) villagerEntries.push_back({n, static_cast<int>(type), 1, 0});
        shown = villagerEntries;
    } else if (type == Type::Recipe) {
        for (const PediaEntry& entry : recipeEntries)
            if (CharLevelManager::checkIfUnlocked(entry.itemId)) shown.push_back(entry);
        // Each recipe of a crafting category is drawn forward to the place its category and tier give
        // it, one after another in item order, so the early tiers of each bench come first.
        using Category = Recipe::CraftingCatagory;
        // The loop below removes from and inserts into shown, so it walks a copy. Walking shown
        // itself would break the iteration and could skip or repeat entries.
        const std::vector<PediaEntry> inItemOrder = shown;
        for (const PediaEntry& entry : inItemOrder) {
            const InventoryItem* item = itemOf(entry.itemId);
            if (!item || !item->craftable) continue;
            const Category category = item->craftable->catagory;
            if (category == Category::None || category == Category::All) continue;
            // Always finds something: the copy and shown hold the same entries, and each one taken
            // out is put back before the next turn.
            const auto at =
                std::find_if(shown.begin(), shown.end(), [&](const PediaEntry& e) { return e.itemId == entry.itemId; });
            shown.erase(at);
            // Category value 1 with tier 3 gives place 1 + 3 - 2 = 2. Category 1 with tier 0 gives
            // -1, held at 0. The upper limit is the size after the removal, so a large sum means
            // the end of the list. An entry sent to an occupied place pushes the earlier one back.
            const int place = std::clamp(static_cast<int>(category) + item->craftable->tierLevel - 2, 0,
                                         static_cast<int>(shown.size()));
            shown.insert(shown.begin() + place, entry);
        }
    } else {
        for (const PediaEntry& entry : allEntries)
            if (entry.type() == type) shown.push_back(entry);
        // Common creatures first, then the cheaper ones.
        const auto key = [](const PediaEntry& e) {
            const InventoryItem* item = itemOf(e.itemId);
            return std::pair(rarityOf(e.itemId), item ? item->value : 0);
        };
        std::stable_sort(shown.begin(), shown.end(),
                         [&](const PediaEntry& a, const PediaEntry& b) { return key(a) < key(b); });
    }
    for (const PediaEntry& entry : shown) {
        const InventoryItem* item = type == Type::Villager ? nullptr : itemOf(entry.itemId);
        const std::string key = type == Type::Villager ? "resident" + std::to_string(entry.itemId)
                                : item                 ? item->key
                                                       : std::string();
        PediaEntryButton* b = PediaEntryButton::make(grid.get(), "Pedia:" + key);
        b->setUpButton(entry);
        showingButtons.push_back(b);
    }
    if (auto* scroll = grid->getInParents<ScrollList>()) scroll->reset();
}

// Residents and items share one window, so each path has to undo what the other may have left:
// hearts, catch details, picture size and portrait. An unmet resident or unknown item returns
// before the window is opened.
void PediaManager::showEntryDetails(const PediaEntry& entry) {
    if (entry.type() == Type::Villager) {
        const std::optional<Acquaintance> met = metResident(entry.itemId);
        if (!met || !entryFullScreenWindow) return;
        entryFullScreenOpen = true;
        show(entryFullScreenWindow, true);
        entryTitle->setText(met->details->NPCName);
        entryDesc->setText({});
        showPortrait(*entryIcon, *met->details, entry.itemId);
        // The size is set back because a fish shown earlier may have left the icon at 320 by 160.
        if (UiRect* rect = entryIcon->get<UiRect>()) rect->sizeDelta = {128, 128};
        show(bugAndFishDetailBox, false);
        show(heartBox, true);
        showHearts(hearts, met->relationship);
        return;
    }
    show(heartBox, false);
    // A resident's face is set as a texture of its own, so it is taken off before an item's
    // picture is shown.
    if (entryIcon) entryIcon->texture.reset();
    const InventoryItem* item = itemOf(entry.itemId);
    if (!item || !entryFullScreenWindow) return;
    entryFullScreenOpen = true;
    show(entryFullScreenWindow, true);
    entryTitle->setText(item->getInvItemName());
    const GuidePicture look = guidePicture(*item, entry.type());
    showPicture(*entryIcon, look.source);
    if (UiRect* rect = entryIcon->get<UiRect>()) rect->sizeDelta = look.size;
    // A recipe has no catch to describe: it shows the item's description and hides the found
    // count, place, season and time.
    if (entry.type() == Type::Recipe) {
        entryDesc->setText(item->itemDescription);
        show(bugAndFishDetailBox, false);
        return;
    }
    entryDesc->setText(look.line);
    show(bugAndFishDetailBox, true);
    caughtAmountText->setText(FillRecipeSlot::grouped(entry.amountCaught));
    locationText->setText(placesText(*item));
    const SeasonAndTime* season = seasonOf(*item);
    // Label 0 stands for value 1, hence the + 1. Seasons {1, 3} light Summer and Winter, {0}
    // lights all four, and an item without season data leaves every label faded.
    for (std::size_t i = 0; i < seasonIcons.size(); ++i)
        seasonIcons[i]->color = season && lit(season->mySeasons, static_cast<int>(i) + 1) ? teal : faded;
    for (std::size_t i = 0; i < timeIcons.size(); ++i)
        timeIcons[i]->color = season && lit(season->myTimeOfDay, static_cast<int>(i) + 1) ? teal : faded;
}

// ---------------------------------------------------------------------------------------- squares

PediaEntryButton* PediaEntryButton::make(Object* parent, const std::string& name) {
    // Builds an empty square with its hearts and museum star hidden. It means nothing until
    // setUpButton gives it an entry.
    UiImage* back = card(parent, name, at({0.5f, 0.5f}, {0, 0}, kSquareSize), cream, 18, true);
    back->raycastTarget = true;
    Object& o = back->object();
    auto* b = o.add<PediaEntryButton>();
    b->backing = Ref<UiImage>(back);
    b->itemImage = Ref<UiImage>(picture(&o, "Icon", at({0.5f, 1}, {0, -10}, {72, 72}), kNotFoundPicture));
    b->nameText =
        Ref<Text>(label(&o, "Name", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-10, 34}}, "", 15, TextAlign::Center, true));
    shrinkToFit(*b->nameText, 10);
    b->heartRow = Ref<Object>(progressui::heartRow(&o, "Hearts", at({0.5f, 0}, {0, 40}, {78, 14}), 14, b->hearts));
    show(b->heartRow, false);
    // The museum's mark: a gold star in the corner of a catch the museum already shows.
    b->museumIcon = Ref<UiImage>(picture(&o, "Museum", at({1, 1}, {-14, -14}, {24, 24}), "icon:1"));
    b->museumIcon->color = {0.96f, 0.74f, 0.16f, 1};
    show(b->museumIcon, false);
    o.add<Button>()->clicked.subscribe(b, [b] { b->pressButton(); });
    o.add<InvButton>();
    b->myHoverName = Ref<HoverToolTipOnButton>(o.add<HoverToolTipOnButton>());
    return b;
}

// Can be called on a square in any state: both paths set the picture, name, tooltip, backing,
// hearts and star afresh.
void PediaEntryButton::setUpButton(const PediaEntry& entry) {
    // Kept for pressButton and onFrame, which run long after the caller's local list of entries is
    // gone.
    showingEntry = entry;
    awaitingPortrait = false;
    if (entry.type() == PediaEntry::Type::Villager) {
        const std::optional<Acquaintance> met = metResident(entry.itemId);
        // A false from showPortrait means the placeholder is up for now, and onFrame takes over
        // until the face is ready.
        if (met)
            awaitingPortrait = !showPortrait(*itemImage, *met->details, entry.itemId);
        else
            showPicture(*itemImage, kNotFoundPicture);
        nameText->setText(met ? met->details->NPCName : "???");
        if (myHoverName) myHoverName->hoveringText = nameText->text;
        backing->color = met ? cream : track;
        show(heartRow, met.has_value());
        show(museumIcon, false);
        if (met) showHearts(hearts, met->relationship);
        return;
    }
    show(heartRow, false);
    const InventoryItem* item = itemOf(entry.itemId);
    const bool known = item && (entry.type() == PediaEntry::Type::Recipe || entry.amountCaught >= 1);
    const bool exhibit = entry.type() == Type::Fish || entry.type() == Type::Bug || entry.type() == Type::Critter;
    // Relics and recipes never carry the star, whatever the museum answers for their id.
    show(museumIcon, exhibit && item && MuseumManager::isDonated(entry.itemId));
    showPicture(*itemImage, known ? item->key : kNotFoundPicture);
    nameText->setText(known ? item->getInvItemName() : "???");
    if (myHoverName) myHoverName->hoveringText = nameText->text;
    backing->color = known ? cream : track;
}

void PediaEntryButton::pressButton() {
    // A resident opens once met; a catch once caught.
    if (showingEntry.type() == PediaEntry::Type::Villager) {
        if (!metResident(showingEntry.itemId)) return;
    } else if (showingEntry.type() != PediaEntry::Type::Recipe && showingEntry.amountCaught < 1) {
        return;
    }
    if (PediaManager::manage) PediaManager::manage->showEntryDetails(showingEntry);
}

// Does nothing except on a resident's square whose face was not ready, so the usual cost per frame
// is one test.
void PediaEntryButton::onFrame() {
    if (!awaitingPortrait) return;
    const std::optional<Acquaintance> met = metResident(showingEntry.itemId);
    if (!met) {
        awaitingPortrait = false;
        return;
    }
    // The face is photographed a few frames after it was first asked for; asking again only reads it.
    const CharacterCreatorScript* creator = CharacterCreatorScript::create;
    // While a portrait is still pending, the request is not repeated. Once none is, showPortrait
    // is tried again, and another false keeps the square waiting for a later frame.
    if (creator && creator->portraitPending()) return;
    awaitingPortrait = !showPortrait(*itemImage, *met->details, showingEntry.itemId);
}

} // namespace fm
