/*
 * Lists the save slots in pages and acts on the row that is pressed. refreshList reads the slots
 * into entries, and showPage copies one page of them into a fixed set of reused rows, each
 * remembering its slot number. A press goes from row to slot, then either picks a joining
 * character or runs loadAndHost. The flag loadingWindowForMultiplayer, set by open, decides
 * between the two and also what showPage and close do.
 */
#include "save/LoadGameWindow.h"

#include "looks/creation/CharacterCreatorScript.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Files.h"
#include "engine/ui/Events.h"
#include "input/phone/TransLoader.h"
#include "items/pockets/InventorySlot.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "save/SaveLoad.h"
#include "ui/loading/LoadingScreen.h"

#include <algorithm>
#include <array>

namespace fm {

LoadGameWindow* LoadGameWindow::window = nullptr;

namespace {
constexpr std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 4> kSeasonNames = {"Summer", "Autumn", "Winter", "Spring"};

// Puts a comma wherever the digits still to come are a multiple of three: 1234567 gets one before
// the 2 (six left) and one before the 5 (three left), giving 1,234,567. The sign is set aside
// first so that it is not counted as a digit.
std::string grouped(std::int64_t amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return amount < 0 ? "-" + out : out;
}
} // namespace

void SaveSlotButton::fillFromSaveSlot(const PlayerInv& inv, const std::optional<DateSave>& date) {
    if (slotName) slotName->setText(inv.playerName);
    if (islandName) islandName->setText(inv.islandName);
    if (slotMoney) slotMoney->setText("<sprite=11> " + grouped(inv.money));
    // Rows are reused between pages, so a missing date must blank the text or the former slot's
    // date would stay.
    if (slotDate) slotDate->setText(date ? LoadGameWindow::dateLine(*date) : std::string{});
    savedTime = inv.savedTime;
}

void SaveSlotButton::showPortrait(int slot) {
    if (!charSlotPic) return;
    // The slot's own picture, read afresh so a new save's face shows at once; the creator's no-photo
    // picture otherwise, or the row's plain tile where there is no creator.
    charSlotPic->picture.clear();
    charSlotPic->texture.reset();
    charSlotPic->color = glm::vec4(1);
    if (CharacterCreatorScript* creator = CharacterCreatorScript::create) {
        charSlotPic->texture = creator->loadSlotPhotoById(slot);
        return;
    }
    const std::string file = SaveLoad::slotFolder(slot) + SaveAndLoad::portraitName;
    const bool has = files::exists(file);
    charSlotPic->picture = has ? file : std::string{};
    charSlotPic->color = has ? glm::vec4(1) : glm::vec4(0.161f, 0.588f, 0.58f, 0.25f);
}

// The clamps keep the table lookups in range even for a bad record. The day of the season is
// counted from the weekday and the week: day 3 of week 2 in month 1 gives 3 + 14 - 7, so Wednesday
// 10 Summer.
std::string LoadGameWindow::dateLine(const DateSave& date) {
    const auto day = static_cast<std::size_t>(std::clamp(date.day, 1, 7) - 1);
    const auto season = static_cast<std::size_t>(std::clamp(date.month, 1, 4) - 1);
    return fmt::format("{} {}, {} {} {}", TransLoaderHalper::ToTrans("Year"), date.year,
                       TransLoaderHalper::ToTrans(kDayNames[day]), date.day + 7 * date.week - 7,
                       TransLoaderHalper::ToTrans(kSeasonNames[season]));
}

void LoadGameWindow::onCreate() {
    window = this;
    if (closeButton) closeButton->onButtonPress.subscribe(this, [this] { close(); });
    if (previousPage)
        previousPage->onButtonPress.subscribe(this, [this] {
            page = std::max(0, page - 1);
            showPage();
        });
    if (nextPage)
        nextPage->onButtonPress.subscribe(this, [this] {
            // Moves on only if an entry lies beyond this page: with 12 entries, page 1 tests 12 <
            // 12 and stays.
            if ((page + 1) * rowsPerPage < static_cast<int>(entries.size())) ++page;
            showPage();
        });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const int row = static_cast<int>(i);
        // The handler keeps the row's index, not a slot, because the slot behind a row changes
        // with each page; pressSlot looks it up at the press.
        if (rows[i]->button) rows[i]->button->onButtonPress.subscribe(this, [this, row] { pressSlot(row); });
        if (rows[i]->deleteButton)
            rows[i]->deleteButton->onButtonPress.subscribe(this, [this, row] { pressDelete(row); });
    }
}

void LoadGameWindow::onDestroy() {
    // A window that has since taken over the pointer must not be cleared by an older one going
    // away.
    if (window == this) window = nullptr;
}

void LoadGameWindow::open(bool forJoining) {
    loadingWindowForMultiplayer = forJoining;
    object().setActive(true);
    if (hideWhileOpen && !forJoining) hideWhileOpen->setActive(false);
    // The title's own label is set here, after the window's labels have been shown in the language.
    if (titleText) titleText->setText(TransLoaderHalper::ToTrans(forJoining ? "Pick a character" : "Load an island"));
    // Set before refreshList, which replaces this prompt when there is nothing to list.
    setStatus(TransLoaderHalper::ToTrans(forJoining ? "Pick who joins." : "Pick an island to load."));
    refreshList();
}

void LoadGameWindow::close() {
    object().setActive(false);
    // Mirrors open, which leaves those objects alone when joining.
    if (hideWhileOpen && !loadingWindowForMultiplayer) hideWhileOpen->setActive(true);
}

void LoadGameWindow::refreshList() {
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    // Remembered here and put back after the scan, so that listing the slots leaves the manager's
    // selection as it was.
    const int keep = manager.saveSlotToLoad;
    entries.clear();
    // A rebuilt list forgets a half-confirmed delete.
    deleteArmed_ = -1;
    for (int slot = 0; slot < SaveLoad::slotCount; ++slot) {
        Entry e;
        e.slot = slot;
        e.current = SaveAndLoad::CheckIfNewSaveAvaliableWithId(slot);
        std::optional<PlayerInv> inv;
        if (e.current) {
            inv = SaveAndLoad::LoadPlayerDetailsForFileButton(slot);
            e.date = SaveAndLoad::LoadDateForSaveSlot(slot);
        } else if (SaveLoad::isOlderSlot(slot)) {
            inv = manager.getSaveDetailsForFileButton(slot);
            e.date = manager.getSaveDateDetailsForButton(slot);
        }
        // Only a slot in the current format is listed as damaged; an older one that yields no
        // player record is passed over below. The saved time of 0 sorts the damaged row behind
        // dated saves.
        if (!inv && e.current) {
            e.damaged = true;
            e.inv.playerName = TransLoaderHalper::ToTrans("Damaged save");
            e.inv.islandName.clear();
            e.inv.savedTime = 0;
            entries.push_back(std::move(e));
            continue;
        }
        if (!inv) continue;
        e.inv = *inv;
        entries.push_back(std::move(e));
    }
    manager.setSlotToLoad(keep);
    // Newest first; the stable sort keeps slots with equal times in slot order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.inv.savedTime > b.inv.savedTime; });
    page = 0;
    if (entries.empty()) setStatus(TransLoaderHalper::ToTrans("There are no saved islands yet."));
    showPage();
    // A pad player starts on the newest save (or on Close when there is none).
    if (!entries.empty() && !rows.empty() && rows[0] && rows[0]->button)
        UiEvents::select(&rows[0]->button->object());
    else if (closeButton)
        UiEvents::select(&closeButton->object());
}

void LoadGameWindow::showPage() {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (!rows[row]) continue;
        const int index = page * rowsPerPage + row;
        // Rows beyond six, or past the last entry on the final page, are switched off.
        const bool shown = row < rowsPerPage && index < static_cast<int>(entries.size());
        rows[row]->object().setActive(shown);
        if (!shown) continue;
        const Entry& e = entries[index];
        rows[row]->slotNoToLoad = e.slot;
        rows[row]->playerOnly = loadingWindowForMultiplayer;
        rows[row]->fillFromSaveSlot(e.inv, e.date);
        rows[row]->showPortrait(e.slot);
        // The fill above has just written the empty record's default amount, which would look like
        // real money.
        if (e.damaged && rows[row]->slotMoney) rows[row]->slotMoney->setText("");
        // A character joins only from a slot in the current format.
        if (rows[row]->deleteButton) rows[row]->deleteButton->object().setActive(!loadingWindowForMultiplayer);
    }
    // Rounds up, so 13 entries give (13 + 5) / 6 = 3 pages. An empty list still counts as one page
    // and reads 1 / 1.
    const int pages = std::max(1, (static_cast<int>(entries.size()) + rowsPerPage - 1) / rowsPerPage);
    if (pageText) pageText->setText(fmt::format("{} / {}", page + 1, pages));
    if (previousPage) previousPage->object().setActive(page > 0);
    if (nextPage) nextPage->object().setActive(page + 1 < pages);
}

void LoadGameWindow::pressSlot(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[row]) return;
    const int slot = rows[row]->slotNoToLoad;
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    if (loadingWindowForMultiplayer) {
        // An older-format slot can be listed but not joined with, so the window stays open and
        // says what to do first.
        if (!SaveAndLoad::CheckIfNewSaveAvaliableWithId(slot)) {
            setStatus(TransLoaderHalper::ToTrans("Load this island once before joining with its character."));
            return;
        }
        manager.setSlotToLoad(slot);
        manager.loadingNewSaveFormat = true;
        // Reading the slot now both proves that it loads and supplies the name. If it throws, the
        // reason is shown and the join window is never told of the pick.
        try {
            LoadedSave save = manager.newFileSaver->readSlot(slot, false);
            setStatus(fmt::format("{} {}", TransLoaderHalper::ToTrans("Joining as"), save.inv.playerName));
        } catch (const std::exception& e) {
            setStatus(e.what());
            return;
        }
        if (MultiplayerLoadWindow* join = MultiplayerLoadWindow::load) join->onCharSelectedForMultiplayer(slot);
        close();
        return;
    }
    manager.setSlotToLoad(slot);
    // The routine is started on the manager, not on this window, whose object loadAndHost switches
    // off as its first step.
    manager.startRoutine(loadAndHost(slot), "loadSlot");
}

void LoadGameWindow::pressDelete(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[row]) return;
    const int slot = rows[row]->slotNoToLoad;
    // The first press arms the slot and the second deletes it. The slot number is compared, not
    // the row, so turning the page cannot pass the confirmation on to another island, and pressing
    // delete on a different slot arms that one instead.
    if (deleteArmed_ != slot) {
        deleteArmed_ = slot;
        setStatus(TransLoaderHalper::ToTrans("Press delete again to remove this island for good."));
        return;
    }
    SaveLoad::saveOrLoad->DeleteSave(slot);
    refreshList();
    // Comes after refreshList, so this message wins over the one for an empty list.
    setStatus(TransLoaderHalper::ToTrans("The island was deleted."));
}

// Loads first and hosts only once the manager reports the load complete, so a failed read never
// starts a session.
Routine LoadGameWindow::loadAndHost(int slot) {
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    object().setActive(false);
    co_await manager.newFileSaver->LoadOverFrames();
    SaveAndLoad& saver = *manager.newFileSaver;
    if (!manager.loadingComplete) {
        // Nothing starts and nothing is written: the player is back at the list with the reason.
        open(false);
        // Must follow open, which writes its own prompt into the same status text.
        setStatus(saver.lastLoadError);
        co_return;
    }
    CustomNetworkManager::StartUpHost();
    LoadingScreen* screen = manager.loadingScreen.get();
    if (screen) screen->completed();
    co_await seconds(2);
    if (screen) screen->disappear();
    (void)slot;
}

void LoadGameWindow::setStatus(const std::string& text) {
    if (statusText) statusText->setText(text);
}

REGISTER_BEHAVIOUR(SaveSlotButton)
REGISTER_BEHAVIOUR(LoadGameWindow)

} // namespace fm
