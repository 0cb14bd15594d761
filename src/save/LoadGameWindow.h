#pragma once
// LoadGameWindow: the title's list of save slots. Every slot that holds a readable player record, in
// either format, gets a row with the player's and the island's names, the money and the date, the
// newest save first, six rows a page. Pressing a row loads that island and hosts it; a load that fails
// says why on the window and starts nothing. Each row has a delete control that asks once more.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "save/SaveRecords.h"
#include "ui/buttons/InvButton.h"

#include <optional>
#include <vector>

namespace fm {

class SaveSlotButton : public Behaviour {
public:
    Ref<InvButton> button, deleteButton;
    Ref<Text> slotName, islandName, slotMoney, slotDate;
    Ref<UiImage> charSlotPic;
    FIELDS(button, deleteButton, slotName, islandName, slotMoney, slotDate, charSlotPic)

    int slotNoToLoad = -1;
    std::int64_t savedTime = 0;
    bool playerOnly = false;

    void fillFromSaveSlot(const PlayerInv& inv, const std::optional<DateSave>& date);
    /// Shows the slot's portrait ("SaveIcon.png"), or a plain tile when it has none.
    void showPortrait(int slot);
};

class LoadGameWindow : public Behaviour {
public:
    static LoadGameWindow* window;
    static constexpr int rowsPerPage = 6;

    std::vector<Ref<SaveSlotButton>> rows;
    Ref<InvButton> closeButton, previousPage, nextPage;
    Ref<Text> statusText, pageText, titleText;
    /// What hides while the list is open (the title's buttons).
    Ref<Object> hideWhileOpen;
    FIELDS(rows, closeButton, previousPage, nextPage, statusText, pageText, titleText, hideWhileOpen)

    /// A slot's summary as the list shows it.
    struct Entry {
        int slot = -1;
        PlayerInv inv;
        std::optional<DateSave> date;
        bool current = false;
        /// The slot has a save that does not read; it is listed so that the player learns why.
        bool damaged = false;
    };
    std::vector<Entry> entries;
    bool loadingWindowForMultiplayer = false;
    int page = 0;

    /// Opens the list; `forJoining` lists characters to join a friend's island with.
    void open(bool forJoining);
    void close();
    void refreshList();
    void showPage();
    void pressSlot(int row);
    void pressDelete(int row);
    /// Text for a saved date: "Year 1, Tuesday 10 Autumn".
    static std::string dateLine(const DateSave& date);

    void onCreate() override;
    void onDestroy() override;

private:
    Routine loadAndHost(int slot);
    void setStatus(const std::string& text);
    int deleteArmed_ = -1;
};

} // namespace fm
