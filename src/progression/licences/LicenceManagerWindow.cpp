// The licence window (the list on offer and the confirm card) and the journal's list of held licences.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "input/InputMaster.h"
#include "input/phone/RewardedAdsMgr.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/devmenu/CheatScript.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/journal/MenuButtonsTop.h"

#include <algorithm>
#include <tuple>

namespace fm {

using namespace progressui;

namespace {
// Accepts an empty reference and skips the call when the object is already in the wanted state.
void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

std::string tr(const std::string& text) { return TransLoaderHalper::ToTrans(text); }

std::string levelUpText(const Licence& l) {
    // The sentence is translated in pieces around the skill's name, so the spaces at the joins
    // belong to the pieces.
    return tr("Level up your ") + l.getConnectedSkillName() + tr(" skill to unlock further levels");
}

void clickSound() {
    if (SoundManager::Instance) SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.buttonSound.get());
}

// Shared by the offer rows and the marker above the completed licences, so their widths match.
constexpr glm::vec2 rowSize{800, 96};
} // namespace

// ---------------------------------------------------------------------------------------------- rows

LicenceButton* LicenceButton::make(Object* parent, int licenceId, bool journal) {
    // Builds a row with empty texts; the fill methods write them later. Both lists use the same
    // parts, and the sizes follow from the row's height: an offer row of 96 gets an icon of 72 and
    // text starting at 100, a journal row of 84 gets 60 and 88.
    const glm::vec2 size = journal ? glm::vec2{520, 84} : rowSize;
    const std::string name = (journal ? "HeldLicence" : "Licence") + std::to_string(licenceId);
    UiImage* back = card(parent, name, at({0.5f, 0.5f}, {0, 0}, size), cream, 18, true);
    Object& o = back->object();
    auto* row = o.add<LicenceButton>();
    row->journalRow = journal;
    row->myLicenceId = licenceId;
    row->borderImage = Ref<UiImage>(card(&o, "Border", at({0, 0.5f}, {0, 0}, {10, size.y - 16}), teal, 5));
    row->licenceIcon = Ref<UiImage>(picture(&o, "Icon", at({0, 0.5f}, {20, 0}, {size.y - 24, size.y - 24}), ""));
    const float textLeft = size.y + 4;
    row->licenceName = Ref<Text>(
        label(&o, "Name", {{0, 1}, {0, 1}, {0, 1}, {textLeft, -8}, {300, 34}}, "", 24, TextAlign::Left, true));
    shrinkToFit(*row->licenceName);
    row->licenceLevel = Ref<Text>(label(&o, "Level", {{0, 1}, {0, 1}, {0, 1}, {textLeft + 310, -8}, {130, 34}}, "", 18,
                                        TextAlign::Left, false, faded));
    row->licenceDesc = Ref<Text>(label(&o, "Desc", {{0, 0}, {1, 0}, {0, 0}, {textLeft, 6}, {-textLeft - 200, 46}}, "",
                                       16, TextAlign::Left, false, ink));
    row->licencePrice = Ref<Text>(
        label(&o, "Price", {{1, 1}, {1, 1}, {1, 1}, {-20, -10}, {170, 34}}, "", 22, TextAlign::Right, true, teal));
    // One dot per level slot, in a row under the price.
    for (int i = 0; i < 3; ++i)
        row->levelIcons.emplace_back(card(&o, "Dot" + std::to_string(i),
                                          at({1, 0}, {-20.0f - 26.0f * static_cast<float>(2 - i), 18}, {18, 18}), track,
                                          -1));
    // Journal rows only inform, so they get no button; an offer row opens the confirm card when
    // pressed.
    if (!journal) {
        back->raycastTarget = true;
        o.add<Button>()->clicked.subscribe(row, [row] { row->pressApplyButton(); });
    }
    return row;
}

void LicenceButton::fillCommon() {
    showPicture(*licenceIcon, LicenceManager::licenceIconOf(myLicenceId));
    licenceName->setText(LicenceManager::getLicenceName(myLicenceId));
    const glm::vec4 colour = LicenceManager::licenceColourOf(myLicenceId);
    // The name is drawn at 80 percent of the kind's colour, a little darker than the border.
    licenceName->color = colour * glm::vec4(0.8f, 0.8f, 0.8f, 1);
    borderImage->color = colour;
}

void LicenceButton::fillDots(const Licence& l) {
    // The dots show what the skill allows now, not the licence's full range. With a maximum of 3,
    // a cap of 2 and level 1 held, the first dot is coloured, the second is plain and the third is
    // hidden.
    const int reachable = l.getCurrentMaxLevel();
    const glm::vec4 colour = LicenceManager::licenceColourOf(myLicenceId);
    for (int i = 0; i < static_cast<int>(levelIcons.size()); ++i) {
        UiImage& dot = *levelIcons[i];
        dot.object().setActive(i < reachable);
        dot.color = i < l.currentLevel ? colour : track;
    }
}

void LicenceButton::fillButton(int newLicenceId) {
    myLicenceId = newLicenceId;
    updateButton();
}

void LicenceButton::updateButton() {
    // The row keeps a kind number and looks the licence up at each refresh, so it shows the
    // current state, also after a load.
    const Licence* l = LicenceManager::licence(myLicenceId);
    if (!l) return;
    fillCommon();
    if (l->currentLevel >= l->getCurrentMaxLevel()) {
        // Two things can stop a licence here. If the skill is what holds it back, the row says to
        // raise the skill; if the last level is held, it says so. Mining at level 1 of 3 with
        // skill 5 is in the first case, because level 2 needs skill 10.
        licenceDesc->setText(l->isConnectedWithSkillLevel() && l->currentLevel < l->maxLevel ? levelUpText(*l)
                                                                                             : tr("Max Level"));
        licencePrice->setText({});
    } else {
        // An offer describes the level about to be bought, hence the + 1, while the level label
        // below shows the one held.
        licenceDesc->setText(LicenceManager::getLicenceLevelDescription(myLicenceId, l->currentLevel + 1));
        licencePrice->setText("<sprite=15> " + FillRecipeSlot::grouped(l->getNextLevelPrice()));
    }
    licenceLevel->setText(l->currentLevel == 0 ? tr("Not Held") : tr("Level") + " " + std::to_string(l->currentLevel));
    fillDots(*l);
    // A licence not yet available keeps its row, only hidden, so a later refresh is enough to
    // bring it into the list.
    object().setActive(l->isUnlocked);
}

void LicenceButton::fillDetailsForJournal(int licenceId) {
    myLicenceId = licenceId;
    updateJournalButton();
}

void LicenceButton::updateJournalButton() {
    const Licence* l = LicenceManager::licence(myLicenceId);
    if (!l) return;
    fillCommon();
    // The journal describes the level already held, where the offer list describes the next one.
    licenceDesc->setText(l->currentLevel >= l->getCurrentMaxLevel()
                             ? tr("Max Level")
                             : LicenceManager::getLicenceLevelDescription(myLicenceId, l->currentLevel));
    licenceLevel->setText({});
    // Nothing is for sale in the journal, so the price label carries the level instead.
    licencePrice->setText(tr("Level") + " " + std::to_string(l->currentLevel));
    fillDots(*l);
    // Licences without a level stay hidden until their first purchase.
    object().setActive(l->currentLevel > 0);
}

void LicenceButton::pressApplyButton() {
    clickSound();
    if (LicenceManager::manage) LicenceManager::manage->openConfirmWindow(myLicenceId);
}

// -------------------------------------------------------------------------------------------- window

void LicenceManager::buildWindow() {
    // Without an authored parent the window hangs under the manager's own object.
    Object* parent = windowParent ? windowParent.get() : objectPtr();
    UiImage* frame = card(parent, "LicenceWindow", at({0.5f, 0.5f}, {0, -10}, {900, 600}), cream, 34, true);
    frame->raycastTarget = true;
    Object* w = frame->objectPtr();
    licenceWindow = Ref<Object>(w);
    picture(w, "Icon", at({0, 1}, {30, -22}, {52, 52}), "icon:15");
    Text* title =
        caption(w, "Title", {{0, 1}, {1, 1}, {0, 1}, {94, -22}, {-320, 52}}, "Licences", 34, TextAlign::Left, true);
    shrinkToFit(*title, 16);
    button(w, "CloseLicences", at({1, 1}, {-24, -22}, {150, 52}), "Close", coral, this,
           [this] { closeLicenceWindow(); });

    // The list of licences on offer, scrolling inside a rounded mask.
    UiImage* listBack = card(w, "List", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 24}, {-48, -120}}, paper, 24);
    listBack->raycastTarget = true;
    Object* list = listBack->objectPtr();
    licenceListWindow = Ref<Object>(list);
    // The mask's radius matches the card's, so rows are cut along the same rounded corners.
    list->add<Mask>()->cornerRadius = 24;
    Object* content = node(list, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = content->add<VerticalLayout>();
    layout->padding = {16, 16, 16, 16};
    layout->spacing = 12;
    // The content takes its height from its rows, which gives the scroll list its range as rows
    // appear or hide.
    layout->fitContent = true;
    layout->crossAlign = 0.5f;
    licenceButtonParent = Ref<Object>(content);
    auto* scroll = list->add<ScrollList>();
    scroll->content = Ref<UiRect>(content->get<UiRect>());
    // The marker is a child of the same layout as the rows, so its place among them is set by
    // sibling index alone.
    UiImage* done = card(content, "CompletedLicences", at({0.5f, 0.5f}, {0, 0}, {rowSize.x, 40}), paper, 0);
    caption(done->objectPtr(), "Label", fill(), "Licences held in full", 20, TextAlign::Center, true, faded);
    completedLicenceButton = Ref<Object>(done->objectPtr());

    // The confirm card, over the list.
    UiImage* confirm = card(w, "Confirm", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 24}, {-48, -120}}, paper, 24);
    confirm->raycastTarget = true;
    Object* c = confirm->objectPtr();
    confirmWindow = Ref<Object>(c);
    licenceIcon = Ref<UiImage>(picture(c, "Icon", at({0.5f, 1}, {0, -20}, {120, 120}), ""));
    confirmWindowTitle = Ref<Text>(
        label(c, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -146}, {-60, 44}}, "", 32, TextAlign::Center, true));
    confirmWindowLevel = Ref<Text>(
        label(c, "Level", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-60, 32}}, "", 22, TextAlign::Center, false, teal));
    confirmWindowDescription = Ref<Text>(
        label(c, "Description", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -226}, {-120, 80}}, "", 20, TextAlign::Center));
    confirmWindowCost = Ref<Text>(
        label(c, "Cost", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 96}, {-60, 40}}, "", 28, TextAlign::Center, true, teal));
    button(c, "Back", at({0, 0}, {30, 24}, {180, 56}), "Back", faded, this, [this] { closeConfirmWindow(); });
    // The buttons are kept by reference because openConfirmWindow shows or hides them to suit the
    // licence.
    confirmWindowConfirmButton =
        Ref<Object>(button(c, "Apply", at({1, 0}, {-30, 24}, {220, 56}), "Apply", teal, this, [this] {
                        confirmAndBuy();
                    })->objectPtr());
    btnFreeBuy =
        Ref<Object>(button(c, "FreeLevel", at({0.5f, 0}, {0, 24}, {220, 56}), "Free level", gold, this, [this] {
                        confirmAndFreeBuy();
                    })->objectPtr());
    // Both start hidden; openLicenceWindow decides which part is seen first.
    show(confirmWindow, false);
    show(licenceWindow, false);
}

void LicenceManager::buildRows() {
    // Old rows are destroyed before the new ones are made, and the list is emptied so that no
    // pointer to a destroyed row remains.
    for (LicenceButton* row : licenceButtons) row->object().destroy();
    licenceButtons.clear();
    if (licenceButtonParent)
        for (int kind = 1; kind < licenceTypeCount; ++kind) {
            // Kinds not yet on offer get a row too; fillButton hides it.
            LicenceButton* row = LicenceButton::make(licenceButtonParent.get(), kind, false);
            row->fillButton(kind);
            licenceButtons.push_back(row);
        }
    sortAndMoveCompletedLicencesToBottom(licenceButtons);
    refreshCharacterJournalTab();
}

void LicenceManager::refreshCharacterJournalTab() {
    // The journal rows are made once, on the first call with a journal window, and later calls
    // refill them. Without that window the list stays empty and the rest does nothing.
    if (journalButtons.empty() && journalWindow) {
        for (int kind = 1; kind < licenceTypeCount; ++kind)
            journalButtons.push_back(LicenceButton::make(journalWindow.get(), kind, true));
    }
    for (LicenceButton* row : journalButtons) row->fillDetailsForJournal(row->myLicenceId);
    sortLicenceList(journalButtons);
}

void LicenceManager::sortLicenceList(std::vector<LicenceButton*>& list) {
    const auto key = [this](const LicenceButton* b) {
        // The kind breaks ties between equal sorting numbers: LandScaping, Bridge, SignWriting and
        // WaterBed all have 10.
        return std::tuple(allLicences[b->myLicenceId].sortingNumber, b->myLicenceId);
    };
    std::stable_sort(list.begin(), list.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    // Sorting the vector does not move anything on screen; the sibling index carries the order
    // over to the layout.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->object().setSiblingIndex(static_cast<int>(i));
}

void LicenceManager::sortAndMoveCompletedLicencesToBottom(std::vector<LicenceButton*>& list) {
    const auto key = [this](const LicenceButton* b) {
        const Licence& l = allLicences[b->myLicenceId];
        // False sorts before true, so completed licences sink to the bottom. Completed means the
        // licence's own maximum: one held back by a skill stays among the offers.
        return std::tuple(l.isMaxLevelAndCompleted(), l.sortingNumber, b->myLicenceId);
    };
    std::stable_sort(list.begin(), list.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->object().setSiblingIndex(static_cast<int>(i));
    // The marker belongs to the window, so there is nothing to place until that is built.
    if (!completedLicenceButton || !licenceButtonParent) return;
    // Two counts are needed: hidden rows still take up a sibling index, so atMax sets the marker's
    // position, while shownAtMax tells whether the player would see anything below it.
    int atMax = 0, shownAtMax = 0;
    bool anyBelow = false;
    for (LicenceButton* b : list) {
        const Licence& l = allLicences[b->myLicenceId];
        if (l.isMaxLevelAndCompleted()) {
            ++atMax;
            if (l.isUnlocked) ++shownAtMax;
        } else {
            anyBelow = true;
        }
    }
    // The marker heads the licences held in full, and shows only when there are some.
    show(completedLicenceButton, anyBelow && shownAtMax > 0);
    const int children = static_cast<int>(licenceButtonParent->children().size());
    // The marker is one of the children itself, hence the - 1. With 23 rows and the marker there
    // are 24 children; if 3 licences are complete, it goes to index 20, right after the 20 others.
    completedLicenceButton->setSiblingIndex(std::max(0, children - 1 - atMax));
}

void LicenceManager::onFrame() {
    const InputMaster* input = InputMaster::input;
    if (windowOpen && input && input->UICancel()) {
        // Cancel steps back from the confirm card first, then closes the window.
        if (confirmWindow && confirmWindow->activeSelf())
            closeConfirmWindow();
        else
            closeLicenceWindow();
        // Leaves the frame here, so a cancel press cannot close the window and have the developer
        // key open it again at once.
        return;
    }
    // The key works only while the window is closed and the cheats preference is present on the
    // device.
    if (!windowOpen && Input::keyPressed(developerKey) && Preferences::has(CheatScript::cheatsPreference))
        openLicenceWindow();
}

void LicenceManager::openLicenceWindow() {
    LicenceManager* m = manage;
    if (!m || !m->licenceWindow) return;
    // Skills, points and availability may have changed while the window was closed, so the rows
    // are refreshed before they are shown.
    for (LicenceButton* row : m->licenceButtons) row->updateButton();
    show(m->licenceListWindow, true);
    show(m->confirmWindow, false);
    // The flag is set before the inventory and the menu buttons are told, so that they run with
    // the window already counted as open.
    m->windowOpen = true;
    show(m->licenceWindow, true);
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (CurrencyWindows::currency) CurrencyWindows::currency->openJournal();
    if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    m->sortAndMoveCompletedLicencesToBottom(m->licenceButtons);
    // Scrolls back after sorting, so the window opens at the head of the new order.
    if (auto* scroll = m->licenceListWindow->get<ScrollList>()) scroll->reset();
}

void LicenceManager::closeLicenceWindow() {
    windowOpen = false;
    show(licenceWindow, false);
    // The card is hidden as well, so closing from it does not leave it up for the next opening.
    show(confirmWindow, false);
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    if (CurrencyWindows::currency) CurrencyWindows::currency->closeJournal();
    if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    // A level may have been bought while the window was open, so the journal's list is brought up
    // to date.
    refreshCharacterJournalTab();
}

void LicenceManager::openConfirmWindow(int type) {
    Licence* l = licence(type);
    if (!l) return;
    // Remembered for the purchase methods, which take no argument and act on the licence whose
    // card was opened last.
    licenceToConfirm = l;
    showPicture(*licenceIcon, licenceIconOf(type));
    const std::string name = getLicenceName(type);
    confirmWindowTitle->setText(name);
    confirmWindowLevel->setText(tr("Level") + " " + std::to_string(l->currentLevel + 1));
    confirmWindowDescription->setText(getLicenceLevelDescription(type, l->currentLevel + 1));
    confirmWindowCost->setText("<sprite=15> " + FillRecipeSlot::grouped(l->getNextLevelPrice()));
    // Shown by default and hidden again below when no further level can be held. A player short of
    // points still sees it, as the free level costs none.
    show(btnFreeBuy, true);
    Button* confirm = confirmWindowConfirmButton ? confirmWindowConfirmButton->get<Button>() : nullptr;
    // At the cap the card turns from an offer into a notice: no price, no purchase buttons, the
    // level held instead of the next, and the reason why it stops there.
    if (l->currentLevel >= l->getCurrentMaxLevel()) {
        show(confirmWindowConfirmButton, false);
        if (confirm) confirm->interactable = false;
        confirmWindowCost->setText({});
        show(btnFreeBuy, false);
        confirmWindowLevel->setText(tr("Level") + " " + std::to_string(l->currentLevel));
        confirmWindowDescription->setText(l->currentLevel >= l->maxLevel ? tr("You hold all ") + name + tr(" levels")
                                                                         : levelUpText(*l));
    } else {
        // Being under the cap already means the skill is high enough for the next level, so here
        // the answer turns on the permit points.
        const bool affordable = l->canAffordNextLevel();
        show(confirmWindowConfirmButton, affordable);
        if (confirm) confirm->interactable = affordable;
    }
    show(licenceListWindow, false);
    show(confirmWindow, true);
}

void LicenceManager::closeConfirmWindow() {
    show(licenceListWindow, true);
    show(confirmWindow, false);
    // Puts the rows and the marker back in order before the player returns to the list.
    sortAndMoveCompletedLicencesToBottom(licenceButtons);
}

void LicenceManager::confirmAndBuy() {
    Licence* l = licenceToConfirm;
    // The button shows only when the purchase is allowed; a press that arrives otherwise buys nothing.
    if (!l || l->currentLevel >= l->getCurrentMaxLevel() || !l->canAffordNextLevel()) return;
    // Takes the points, raises the level and runs the unlock rules, so the rows refreshed next
    // already show licences that have just become available.
    l->buyNextLevel(false);
    for (LicenceButton* row : licenceButtons) row->updateButton();
    // The licence is queued before the gift window is asked to open, and the licence window is
    // closed in between so that the two do not overlap.
    if (GiftedItemWindow::gifted) GiftedItemWindow::gifted->addLicenceToBeGiven(static_cast<int>(l->type));
    closeLicenceWindow();
    if (GiftedItemWindow::gifted) GiftedItemWindow::gifted->openWindowAndGiveItems(0.5f, false);
}

void LicenceManager::confirmAndFreeBuy() {
    // Without a loaded advert nothing happens; the level is given only once one has been watched.
    if (RewardedAdsMgr::Instance) RewardedAdsMgr::Instance->ShowAd([this] { OnFreeBuyAdComp(); });
}

void LicenceManager::OnFreeBuyAdComp() {
    Licence* l = licenceToConfirm;
    // Time has passed since the button was pressed, so the cap is tested again. The points are
    // not, because this level is free; the skill still limits it through the cap.
    if (!l || l->currentLevel >= l->getCurrentMaxLevel()) return;
    // Passing true skips the payment, while the level and the rules that follow are the same as
    // for a paid one.
    l->buyNextLevel(true);
    for (LicenceButton* row : licenceButtons) row->updateButton();
    if (GiftedItemWindow::gifted) GiftedItemWindow::gifted->addLicenceToBeGiven(static_cast<int>(l->type));
    closeLicenceWindow();
    if (GiftedItemWindow::gifted) GiftedItemWindow::gifted->openWindowAndGiveItems(0.5f, false);
}

} // namespace fm
