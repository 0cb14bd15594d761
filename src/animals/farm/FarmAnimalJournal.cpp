// The journal's farm-animal page and its detail window, made in code under the journal's pages.
#include "animals/farm/FarmAnimalJournal.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/CreaturePicture.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalDetails.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Format.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "townlife/mail/MailManager.h"
#include "ui/hud/HeartContainer.h"
#include "ui/text/TranslatedLabel.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>

#include <fmt/format.h>

namespace fm {

using namespace progressui;

REGISTER_BEHAVIOUR(FarmAnimalButton)
REGISTER_BEHAVIOUR(AnimalHouseMenu)

namespace {

// Used for the entry card and for the list's cells, so the two stay the same size.
constexpr glm::vec2 entrySize{124, 156};

/// The page's filter buttons: a group of the list (-1: all) and the kind whose picture it shows.
struct FilterGroup {
    int group, kind;
};
// The order here is the order of the buttons, and showAnimalsOnly pairs filterButtons with this
// table by position. Each group must be a value sortGroup returns, and the kind should belong to
// it: kind 12 stands for group 1.
constexpr FilterGroup kFilterGroups[] = {{-1, -1}, {0, 10}, {1, 12}, {2, 32}, {3, 19}};

// Reads the shared template, not a live animal, so it works for records whose animal is put away.
// Null when the manager, the template or its farm part is absent.
const FarmAnimal* kindOf(int animalId) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(animalId) : nullptr;
    return source ? source->get<FarmAnimal>() : nullptr;
}

void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void showHearts(const std::vector<Ref<HeartContainer>>& hearts, int level) {
    for (const Ref<HeartContainer>& h : hearts)
        if (h) h->updateHealth(level);
}

// The search goes on after the inserted text, so a replacement that contains the pattern is not
// matched again. The pattern must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void showAnimalPicture(UiImage& image, const FarmAnimalDetails& record) {
    showFarmAnimalPicture(image, record.animalId, record.animalVariation);
}

} // namespace

// An index alone does not identify an animal, because the list changes when one is sold or dies.
// The kind noted with the index must still match, so null also comes back once a young animal has
// grown into another kind. Look the record up for each use rather than keep the pointer.
FarmAnimalDetails* farmAnimalRecord(int index, int kind) {
    FarmAnimalManager* manager = FarmAnimalManager::manage;
    if (!manager || index < 0 || index >= static_cast<int>(manager->farmAnimalDetails.size())) return nullptr;
    FarmAnimalDetails& record = manager->farmAnimalDetails[static_cast<std::size_t>(index)];
    return record.animalId == kind ? &record : nullptr;
}

std::string farmAnimalPicture(const FarmAnimalDetails& record) {
    return farmAnimalPicture(record.animalId, record.animalVariation);
}

// Falls back in steps: the look's own icon, the kind's icon, then "icon:26". With two variation
// icons, variation 2 is out of range and gets the kind's icon, as does a look whose entry is
// blank.
std::string farmAnimalPicture(int animalId, int variation) {
    const FarmAnimal* kind = kindOf(animalId);
    if (!kind) return "icon:26";
    if (variation >= 0 && variation < static_cast<int>(kind->variationIcons.size()) &&
        !kind->variationIcons[static_cast<std::size_t>(variation)].empty())
        return kind->variationIcons[static_cast<std::size_t>(variation)];
    return kind->defualtIcon.empty() ? std::string("icon:26") : kind->defualtIcon;
}

void showFarmAnimalPicture(UiImage& image, int animalId, int variation) {
    // A look shows its own picture in its tint; the kind's picture stands for a record with no look.
    if (variation >= 0 && showCreaturePicture(image, animalId, variation)) return;
    const std::string source = farmAnimalPicture(animalId, variation);
    // The length test keeps the subtraction from wrapping below zero on a short name and asks for
    // at least one character before the ending.
    const bool model = source.size() > 5 && source.compare(source.size() - 5, 5, ".json") == 0;
    std::shared_ptr<RenderTarget> drawn = model ? drawnCreature(source) : nullptr;
    // Reached by a plain icon or item key, and by a model that could not be drawn, which then
    // shows "icon:26". The old render target is dropped first because the same image is reused for
    // different animals.
    if (!drawn) {
        image.renderTarget.reset();
        showPicture(image, model ? std::string("icon:26") : source);
        return;
    }
    // Clears what an earlier flat picture left on this image, and resets the colour to white so
    // the drawn model is not tinted.
    image.picture.clear();
    image.icon = -1;
    image.renderTarget = drawn;
    image.color = {1, 1, 1, 1};
}

// ------------------------------------------------------------------------------------- list entry

FarmAnimalButton* FarmAnimalButton::make(Object* parent) {
    // Builds an entry with placeholders only; setUpButton must follow to tie it to a record and
    // fill in the name, picture and hearts.
    UiImage* back = card(parent, "Animal", at({0.5f, 0.5f}, {0, 0}, entrySize), cream, 18, true);
    back->raycastTarget = true;
    Object& o = back->object();
    o.add<Mask>()->cornerRadius = 18;
    auto* b = o.add<FarmAnimalButton>();
    card(&o, "IconBack", at({0.5f, 1}, {0, -10}, {84, 84}), paper, -1);
    b->animalIcon = Ref<UiImage>(picture(&o, "Icon", at({0.5f, 1}, {0, -16}, {72, 72}), "icon:26"));
    Text* name = label(&o, "Name", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 28}, {-12, 30}}, "", 18, TextAlign::Center, true);
    shrinkToFit(*name, 10);
    b->animalName = Ref<Text>(name);
    heartRow(&o, "Hearts", at({0.5f, 0}, {0, 10}, {98, 18}), 18, b->heartContainers);
    Button* press = o.add<Button>();
    press->clicked.subscribe(b, [b] {
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonSound.get());
        b->pressButton();
    });
    return b;
}

// Copies the record's values into the widgets once, so later changes show only after the list is
// made again. The index and kind are kept instead of a pointer, for farmAnimalRecord to check on
// each use. An index out of range leaves the entry as it was.
void FarmAnimalButton::setUpButton(int record) {
    FarmAnimalManager* manager = FarmAnimalManager::manage;
    if (!manager || record < 0 || record >= static_cast<int>(manager->farmAnimalDetails.size())) return;
    const FarmAnimalDetails& details = manager->farmAnimalDetails[static_cast<std::size_t>(record)];
    showingDetails = record;
    showingKind = details.animalId;
    if (animalName) animalName->setText(details.animalName);
    if (animalIcon) showAnimalPicture(*animalIcon, details);
    showHearts(heartContainers, details.animalRelationShip);
}

void FarmAnimalButton::pressButton() {
    FarmAnimalMenu* page = FarmAnimalMenu::menu;
    // The kind is checked here because fillData checks only the range and takes whatever kind it
    // finds at the index.
    if (!page || !page->animalHouseMenu || !farmAnimalRecord(showingDetails, showingKind)) return;
    page->animalHouseMenu->fillData(showingDetails);
}

// The result is both the first sorting key and the value a filter button compares with. Kinds not
// named here get 200, so they sort last and show only under the filter for all animals. A new
// group needs a case here and a row in kFilterGroups.
int FarmAnimalButton::sortGroup(int animalId) {
    switch (animalId) {
    case 9:
    case 10:
        return 0;
    case 11:
    case 12:
        return 1;
    case 17:
    case 32:
        return 2;
    case 19:
        return 3;
    default:
        return 200;
    }
}

int FarmAnimalButton::getAnimalIdForSorting() const { return sortGroup(showingKind); }

// Looks the age up afresh and gives 0 when the record no longer matches, so sorting never reads a
// record that has gone.
int FarmAnimalButton::getAnimalAge() const {
    const FarmAnimalDetails* record = farmAnimalRecord(showingDetails, showingKind);
    return record ? record->animalAge : 0;
}

// --------------------------------------------------------------------------------- detail window

AnimalHouseMenu* AnimalHouseMenu::make(Object* parent) {
    UiImage* view = card(parent, "AnimalDetails", {{1, 0}, {1, 1}, {1, 0}, {-20, 20}, {340, -40}}, cream, 20, true);
    Object* v = view->objectPtr();
    auto* m = v->add<AnimalHouseMenu>();
    // The menu component sits on the outer card and only this child is shown or hidden, so the
    // component stays active while no animal is chosen.
    Object* window = node(v, "Window", fill());
    m->openWindow = Ref<Object>(window);
    m->shelterTitleText = Ref<Text>(caption(window, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-30, 26}}, "Animal",
                                            19, TextAlign::Center, true, teal));
    card(window, "IconBack", at({0.5f, 1}, {0, -38}, {76, 76}), paper, -1);
    m->animalIcon = Ref<UiImage>(picture(window, "Icon", at({0.5f, 1}, {0, -44}, {64, 64}), "icon:26"));

    UiImage* entry =
        card(window, "Name", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-50, 40}}, {1, 0.984f, 0.945f, 1}, 14, true);
    entry->raycastTarget = true;
    Text* typed = label(&entry->object(), "Text", fill(8), "", 24, TextAlign::Center, true);
    shrinkToFit(*typed, 12);
    auto* field = entry->object().add<TextField>();
    field->label = Ref<Text>(typed);
    field->characterLimit = 24;
    m->animalNameField = Ref<TextField>(field);
    // The name is taken when editing ends, not at each keystroke, so the list is not rebuilt while
    // the player types.
    field->editEnded.subscribe(m, [m](const std::string&) { m->renameAnimalFromBook(); });

    heartRow(window, "Hearts", at({0.5f, 1}, {0, -166}, {118, 22}), 22, m->hearts);
    m->animalAge = Ref<Text>(
        label(window, "Age", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -192}, {-40, 24}}, "", 19, TextAlign::Center, false, ink));
    // The sprite mark is part of each line's text; tick later swaps just the mark and leaves the
    // translated words alone.
    auto status = [&](const char* name, float y, const char* english) {
        Text* t = caption(window, name, {{0, 1}, {1, 1}, {0, 1}, {30, y}, {-60, 24}}, english, 17, TextAlign::Left);
        shrinkToFit(*t, 11);
        return Ref<Text>(t);
    };
    m->eatenText = status("Eaten", -220, "<sprite=16> Ate today");
    m->shelterText = status("Shelter", -245, "<sprite=16> Has a house");
    m->pettedText = status("Petted", -270, "<sprite=16> Patted today");
    m->sellAmount = Ref<Text>(
        label(window, "Worth", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 76}, {-40, 28}}, "", 22, TextAlign::Center, true, ink));
    // This button only asks; the sale itself happens from the confirmation's Yes.
    Button* sell =
        button(window, "Sell", at({0.5f, 0}, {0, 16}, {260, 54}), "Sell", coral, m, [m] { m->openConfirm(); });
    m->sellButton = Ref<Object>(sell->objectPtr());
    if (Text* words = sell->object().getInChildren<Text>(true)) {
        // The button carries the animal's name, so its words are set here and not translated.
        if (auto* translated = words->object().get<TranslatedLabel>()) translated->destroy();
        m->sellButtonText = Ref<Text>(words);
    }

    // The confirmation covers the window.
    UiImage* pop = card(v, "Confirm", fill(), {0.988f, 0.957f, 0.89f, 0.98f}, 20);
    pop->raycastTarget = true;
    Object* p = pop->objectPtr();
    m->confirmPopUp = Ref<Object>(p);
    Text* asked =
        label(p, "Question", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-40, -40}}, "", 24, TextAlign::Center, true);
    asked->wrap = true;
    m->confirmText = Ref<Text>(asked);
    button(p, "Yes", at({0.5f, 0}, {-80, 40}, {140, 60}), "Sell", coral, m, [m] { m->sellAnimalInHouse(); });
    button(p, "No", at({0.5f, 0}, {80, 40}, {140, 60}), "Cancel", teal, m, [m] { show(m->confirmPopUp, false); });
    show(m->confirmPopUp, false);
    show(m->openWindow, false);
    return m;
}

// Both panels are hidden whenever the page comes back, so neither a former animal nor a
// half-answered question is left showing.
void AnimalHouseMenu::onEnable() {
    show(openWindow, false);
    show(confirmPopUp, false);
}

// Looked up anew on each call, and null when nothing is chosen or the record no longer fits the
// noted kind. Callers must test it before use.
FarmAnimalDetails* AnimalHouseMenu::shown() const { return farmAnimalRecord(showingAnimal, showingKind); }

// Sprite 17 marks a thing done and 16 not done. Either mark may be in the text already, so
// repeated calls are harmless: a line holding 17 is unchanged by another true and goes back to 16
// on false.
std::string AnimalHouseMenu::tick(std::string text, bool on) {
    if (on)
        replaceAll(text, "<sprite=16>", "<sprite=17>");
    else
        replaceAll(text, "<sprite=17>", "<sprite=16>");
    return text;
}

std::string AnimalHouseMenu::ageText(int days) {
    // Whole phrases, so each language words the number its own way.
    if (days < 28) return sentence(days >= 2 ? "{0} Days" : "{0} Day", {std::to_string(days)});
    if (days < 112) return sentence(days >= 56 ? "{0} Months" : "{0} Month", {std::to_string(days / 28)});
    return sentence(days >= 224 ? "{0} Years" : "{0} Year", {std::to_string(days / 112)});
}

// The pattern is translated before the values go in, so the lookup key stays the same for every
// name and price, and a language may put {0} and {1} in another order. Only the first place of
// each mark is filled, and a mark the translation lacks is skipped.
std::string AnimalHouseMenu::sentence(const std::string& english, std::initializer_list<std::string> values) {
    std::string text = TransLoaderHalper::ToTrans(english);
    int slot = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(slot++) + "}";
        if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

// Half the base price is certain and the hearts add to it, at double the rate from 51 up. For a
// base of 5000 the half is 2500: hearts 0 give 2500, 50 give 2500 + 3750 = 6250, 75 give 2500 +
// 11250 = 13750, and 100 give 17500.
int AnimalHouseMenu::sellValue(int baseValue, int relationship) {
    const int half = static_cast<int>(static_cast<float>(baseValue) * 0.5f);
    const float factor = relationship < 51 ? 3.0f : 6.0f;
    return half + static_cast<int>(factor * (static_cast<float>(relationship) / 100.0f) * static_cast<float>(half));
}

// Gives 0 when the record or its kind cannot be found, so callers check the record themselves
// before paying out.
int AnimalHouseMenu::getSellValue() const {
    const FarmAnimalDetails* record = shown();
    const FarmAnimal* kind = record ? kindOf(record->animalId) : nullptr;
    return kind ? sellValue(kind->baseValue, record->animalRelationShip) : 0;
}

void AnimalHouseMenu::fillData(int record) {
    // Everything is hidden before the lookup, so a bad index leaves a closed window instead of the
    // previous animal's details.
    show(confirmPopUp, false);
    show(openWindow, false);
    showingAnimal = record;
    const FarmAnimalDetails* details = nullptr;
    if (FarmAnimalManager* manager = FarmAnimalManager::manage;
        manager && record >= 0 && record < static_cast<int>(manager->farmAnimalDetails.size()))
        details = &manager->farmAnimalDetails[static_cast<std::size_t>(record)];
    if (!details) return;
    // Must be set before the price is worked out below: getSellValue goes through shown(), which
    // needs the index and the kind to agree.
    showingKind = details->animalId;
    show(openWindow, true);
    if (animalNameField) animalNameField->setText(details->animalName);
    if (animalIcon) {
        animalIcon->setEnabled(true);
        showAnimalPicture(*animalIcon, *details);
    }
    // Each line is rebuilt from its own current text, which keeps the translated words and changes
    // only the mark.
    if (eatenText) eatenText->setText(tick(eatenText->text, details->hasEaten));
    if (shelterText) shelterText->setText(tick(shelterText->text, details->hasHouse()));
    if (pettedText) pettedText->setText(tick(pettedText->text, details->hasBeenPatted));
    showHearts(hearts, details->animalRelationShip);
    if (animalAge) animalAge->setText(ageText(details->animalAge));
    if (sellAmount) sellAmount->setText("<sprite=11>" + format::grouped(getSellValue()));
    if (sellButtonText) sellButtonText->setText(sentence("SELL {0}", {details->animalName}));
    show(sellButton, Network::isHost());
}

void AnimalHouseMenu::openConfirm() {
    // The animal may have died or grown up since the window was filled, so it is looked up again
    // before the question is worded.
    const FarmAnimalDetails* record = shown();
    if (!record || !Network::isHost()) return;
    if (confirmText)
        confirmText->setText(
            sentence("Sell {0} for {1}?", {record->animalName, "<sprite=11>" + format::grouped(getSellValue())}));
    show(confirmPopUp, true);
}

void AnimalHouseMenu::sellAnimalInHouse() {
    FarmAnimalDetails* record = shown();
    // Only the host owns the records; a press that outlived its animal does nothing.
    if (!record || !Network::isHost()) {
        closeDetails();
        return;
    }
    // The price, the payment and the letter all read the record or its kind, so they come before
    // sell(), which takes the record out of the list.
    const int value = getSellValue();
    if (Inventory* pockets = Inventory::instance()) pockets->changeWallet(value, true);
    // A negative item means this kind leaves no letter.
    if (const FarmAnimal* kind = kindOf(record->animalId); kind && kind->recieveOnSell >= 0) {
        const Inventory* pockets = Inventory::instance();
        const InventoryItem* item = pockets ? pockets->item(kind->recieveOnSell) : nullptr;
        log::info("{} Selling and leaving a {}", record->animalId, item ? item->getInvItemName() : std::string("?"));
        MailManager::sendAnimalSoldLetter(kind->recieveOnSell, 1);
    }
    // From here on the record pointer must not be used. The window then forgets its index, and the
    // list is made again because every entry holds an index into the shortened list.
    record->sell();
    closeDetails();
    FarmAnimalMenu::refreshJournalButtons();
}

void AnimalHouseMenu::closeDetails() {
    // With the index at -1, shown() gives null, so a late rename or sale finds no animal to act
    // on.
    showingAnimal = -1;
    showingKind = -1;
    show(confirmPopUp, false);
    show(openWindow, false);
}

void AnimalHouseMenu::renameAnimalFromBook() {
    FarmAnimalDetails* record = shown();
    // An empty name is ignored and the record keeps the old one.
    if (!record || !animalNameField || animalNameField->text.empty()) return;
    record->animalName = animalNameField->text;
    // The record is changed first because the live animal takes its name from it. When no live
    // animal is out, the record alone holds the new name.
    if (FarmAnimal* live = record->liveAnimal()) live->renameAnimal(*record);
    if (sellButtonText) sellButtonText->setText(sentence("SELL {0}", {record->animalName}));
    FarmAnimalMenu::refreshJournalButtons();
}

// ------------------------------------------------------------------------------------------- page

void FarmAnimalMenu::buildJournalPage() {
    // Builds the page once; further calls return here, as does a call made before the journal has
    // given a parent.
    if (!pageParent || farmAnimalPage) return;
    UiImage* back = card(pageParent.get(), "FarmAnimals", fill(), paper, 24);
    back->raycastTarget = true;
    Object* p = back->objectPtr();
    farmAnimalPage = Ref<Object>(p);
    picture(p, "Icon", at({0, 1}, {28, -20}, {48, 48}), "icon:26");
    Text* heading =
        caption(p, "Title", {{0, 1}, {0, 1}, {0, 1}, {88, -20}, {200, 48}}, "Animals", 32, TextAlign::Left, true);
    shrinkToFit(*heading, 14);
    buildFilterRow(p);
    buttonSpawnWindow = Ref<Object>(squareList(p, "List", {{0, 0}, {0, 1}, {0, 0}, {20, 20}, {560, -96}}, entrySize));
    // The hint hangs beside the list, not in it, so it takes no cell and is not touched when the
    // entries are destroyed and reordered.
    emptyHint = Ref<Object>(caption(buttonSpawnWindow->parent(), "Empty", fill(30), "No animals live on your farm yet.",
                                    20, TextAlign::Center, false, faded)
                                ->objectPtr());
    animalHouseMenu = Ref<AnimalHouseMenu>(AnimalHouseMenu::make(p));
    p->setActive(false);
}

void FarmAnimalMenu::openJournalTab() {
    FarmAnimalMenu* self = menu;
    if (!self || !self->farmAnimalPage) return;
    self->journalOpen_ = true;
    // The page is shown before the list is filled. Details from the last visit are closed, and the
    // entries are made again so that they reflect the records as they are now.
    self->farmAnimalPage->setActive(true);
    if (self->animalHouseMenu) self->animalHouseMenu->closeDetails();
    refreshJournalButtons();
    if (auto* scroll = self->buttonSpawnWindow->getInParents<ScrollList>()) scroll->reset();
}

void FarmAnimalMenu::closeJournalTab() {
    FarmAnimalMenu* self = menu;
    // The open flag makes a second close, or a close without an open, do nothing.
    if (!self || !self->journalOpen_) return;
    self->journalOpen_ = false;
    // A name still being typed is ended while the page is active, before the field is hidden with
    // it.
    if (self->animalHouseMenu && self->animalHouseMenu->animalNameField &&
        self->animalHouseMenu->animalNameField->focused())
        self->animalHouseMenu->animalNameField->endEdit();
    if (self->farmAnimalPage) self->farmAnimalPage->setActive(false);
}

// Negative puts a first, positive puts b first. The group decides, then the younger animal leads:
// ages 3 and 10 in one group give -1. Equal pairs give 0 and keep the order of the records, thanks
// to the stable sort.
int FarmAnimalMenu::sortButtons(const FarmAnimalButton& a, const FarmAnimalButton& b) {
    const int ga = a.getAnimalIdForSorting(), gb = b.getAnimalIdForSorting();
    if (ga != gb) return ga < gb ? -1 : 1;
    const int aa = a.getAnimalAge(), ab = b.getAnimalAge();
    if (aa != ab) return aa < ab ? -1 : 1;
    return 0;
}

// Throws away every entry and makes new ones, since a stored index can be wrong after a removal.
// Call it after any change to the records that the page should show.
void FarmAnimalMenu::refreshJournalButtons() {
    FarmAnimalMenu* self = menu;
    if (!self || !self->buttonSpawnWindow) return;
    for (FarmAnimalButton* b : self->animalButtons) b->object().destroy();
    self->animalButtons.clear();
    // The records live on the host only: a guest's page lists nothing.
    if (FarmAnimalManager* manager = FarmAnimalManager::manage; manager && Network::isHost())
        for (int i = 0; i < static_cast<int>(manager->farmAnimalDetails.size()); ++i) {
            FarmAnimalButton* b = FarmAnimalButton::make(self->buttonSpawnWindow.get());
            b->setUpButton(i);
            self->animalButtons.push_back(b);
        }
    std::stable_sort(self->animalButtons.begin(), self->animalButtons.end(),
                     [](const FarmAnimalButton* a, const FarmAnimalButton* b) { return sortButtons(*a, *b) < 0; });
    // Sorting moved only the pointers; the sibling index is what puts the entries in that order on
    // the page.
    for (std::size_t i = 0; i < self->animalButtons.size(); ++i)
        self->animalButtons[i]->object().setSiblingIndex(static_cast<int>(i));
    show(self->emptyHint, self->animalButtons.empty());
    // The filter chosen stays chosen when the list is made afresh.
    showAnimalsOnly(self->showingGroup);
}

// Filters by hiding entries, without rebuilding them; -1 shows all. The choice is stored first so
// that refreshJournalButtons can apply it again to a new list.
void FarmAnimalMenu::showAnimalsOnly(int animalSortId) {
    if (!menu) return;
    menu->showingGroup = animalSortId;
    int shown = 0;
    for (FarmAnimalButton* b : menu->animalButtons) {
        const bool on = animalSortId == -1 || b->getAnimalIdForSorting() == animalSortId;
        b->object().setActive(on);
        shown += on ? 1 : 0;
    }
    // Colours the chosen filter's button, relying on filterButtons having been filled in table
    // order.
    for (std::size_t i = 0; i < menu->filterButtons.size(); ++i)
        if (UiImage* back = menu->filterButtons[i].get())
            back->color = kFilterGroups[i].group == animalSortId ? teal : cream;
    // The number of visible entries may have changed, so the list goes back to its start.
    if (auto* scroll = menu->buttonSpawnWindow ? menu->buttonSpawnWindow->getInParents<ScrollList>() : nullptr)
        scroll->reset();
    show(menu->emptyHint, shown == 0);
}

void FarmAnimalMenu::buildFilterRow(Object* page) {
    // Round buttons along the top of the list: every animal, then each group by its picture.
    filterButtons.clear();
    for (std::size_t i = 0; i < std::size(kFilterGroups); ++i) {
        const FilterGroup& g = kFilterGroups[i];
        // Over the list's right-hand half, clear of the title and of the detail window beside the list.
        const glm::vec2 where{336 + static_cast<float>(i) * 48.0f, -22};
        UiImage* back = card(page, fmt::format("Filter{}", g.group), at({0, 1}, where, {44, 44}), cream, -1, true);
        back->raycastTarget = true;
        UiImage* face = picture(back->objectPtr(), "Picture", fill(4), "icon:26");
        // The picture lies over the button, so it must let the pointer through for the press to
        // count.
        face->raycastTarget = false;
        // Variation -1 asks for the kind's own picture. The button for all animals has no kind and
        // keeps "icon:26".
        if (g.kind >= 0) showFarmAnimalPicture(*face, g.kind, -1);
        Button* press = back->object().add<Button>();
        // Copied so that the handler, which outlives this loop, holds its own value.
        const int group = g.group;
        press->clicked.subscribe(this, [group] {
            if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.buttonSound.get());
            showAnimalsOnly(group);
        });
        filterButtons.emplace_back(back);
    }
}

} // namespace fm
