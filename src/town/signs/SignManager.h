#pragma once
// SignManager: the texts that belong to placed things on the island's tiles, one record per tile, kept
// by every peer (`manage`). A fish pond's text names the fish it holds, and signs carry what players
// write on them. The host's records are saved with the world ("signs") and travel to a joining
// client with the chunks that hold them; every change reaches each peer through a call from the host.
// It also runs the writing window, where a player holding the sign pen writes a notice board's words.
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextField.h"
#include "multiplayer/records/TownRecords.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fm {

class SignManager : public Behaviour {
public:
    static SignManager* manage;
    /// The writing window, its text box and the two controls that close it (the cross and "Done").
    Ref<Object> signWritingWindow, closeButton, doneButton;
    Ref<TextField> signInput;
    /// The item a player must hold to write on a sign (by key).
    std::string signWritingPen = "signPen";
    FIELDS(signWritingWindow, closeButton, doneButton, signInput, signWritingPen)

    bool signWritingWindowOpen = false;
    /// The tile of the sign in the open window.
    int currentlyEditingX = -1, currentlyEditingY = -1;
    /// At most one record per tile, in the order they were first written.
    std::vector<SignDetails> allSigns;
    /// The longest text a tile keeps: a sign's few lines, or a pond's five fish with room to spare.
    static constexpr std::size_t kLongestText = 500;

    /// The tile's text, or empty when it has none.
    static std::string getSignText(int xPos, int yPos);
    /// Sets the tile's text, adding a record when there is none (a text past the longest is cut there).
    static void changeSignDetails(int xPos, int yPos, const std::string& message);
    /// The tile's record goes, when it has one.
    static void removeSignAtPos(int xPos, int yPos);
    /// True when the tile has no record, or one with another text.
    static bool checkIfSignMessageHasChanged(int xPos, int yPos, const std::string& message);
    /// The records of the chunk whose lower corner tile is (chunkX, chunkY), in list order.
    static bool areThereSignsInThisChunk(int chunkX, int chunkY);
    static std::vector<SignDetails> collectSignsInChunk(int chunkX, int chunkY);

    /// Opens the writing window over the sign of tile (x, y), filled with its words.
    void openSignWritingWindow(int xPos, int yPos);
    /// The window's close control: changed words go to the host, which tells every peer.
    void closeSignWritingWindow();
    /// Asks the host to turn the wheel of tile (x, y) to a new angle drawn here.
    static void spinSignWheel(int xPos, int yPos);
    static bool isWritingWindowOpen() { return manage && manage->signWritingWindowOpen; }
    /// The sign pen's item id, or -1.
    static int penItemId();
    /// The shown object of tile (x, y) shows its text again, when it has a writable part.
    static void findTileObjectInUseAndUpdate(int xPos, int yPos);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    static SignDetails* find(int xPos, int yPos);
};

/// The save record of the host's signs.
struct SignSave {
    std::vector<SignDetails> savedSigns;
    FIELDS(savedSigns)

    void saveSigns();
    /// Adds every saved record that names a tile of the island, one per tile.
    void loadSigns() const;
    static void registerRecord();
};

} // namespace fm
