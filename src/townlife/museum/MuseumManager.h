#pragma once
// MuseumManager: the museum's collection. It keeps one flag for every fish, bug and sea creature of
// the catalogue, set once a player has donated one, and the pictures hung in its four frames. The host
// decides: a donation is a request to the host, which announces it to every peer; a guest asks for the
// whole collection the first time its player walks through the museum's door. Only the host saves it
// ("museumSave"). A flag's index is the item's position among the catalogue's items of its kind, so
// every peer and every save builds the lists from the same catalogue in the same order.
// One per scene, published in `manage`; its services are static so any system can ask.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class ConversationObject;
class NPCAI;
class Texture;
struct InventoryItem;

/// The museum record of a slot, written by the host.
struct MuseumSave {
    std::vector<bool> fishDonated;
    std::vector<bool> bugDonated;
    /// Absent in every record: kept so that a record naming it still reads.
    std::optional<std::vector<bool>> relicsDonated;
    /// Absent in records written before sea creatures were collected.
    std::optional<std::vector<bool>> underWaterCreatures;
    FIELDS(fishDonated, bugDonated, relicsDonated, underWaterCreatures)
};

class MuseumManager : public Behaviour {
public:
    static MuseumManager* manage;

    // --- Authored: the keeper's talk.
    /// Asked when the player talks to the keeper: would they like to donate something.
    std::string keeperDonationConvo = "MuseumKeeperWelcome";
    /// Asked after a donation: is there another.
    std::string anotherDonationConvo = "MuseumKeeperAnother";
    FIELDS(keeperDonationConvo, anotherDonationConvo)

    /// The catalogue's fish, bugs and sea creatures (item ids), in catalogue order.
    static inline std::vector<int> allFish, allBugs, allUnderWaterCreatures;
    /// One flag per entry of the list above, same index; set once donated (the town's museum award
    /// counts the fish and bug flags).
    static inline std::vector<bool> fishDonated, bugsDonated, underWaterCreaturesDonated;
    /// Raised whenever the collection changes: the exhibits and their signs refresh.
    static inline Event<> onExhibitUpdate;

    // --- The keeper (MuseumKeeper.cpp)
    /// The resident of the roster whose work is the museum; -1 when the roster has none.
    static int keeperNumber();
    /// The keeper in the halls at this moment, or none.
    static NPCAI* keeper();
    /// Host, each morning and after loading: once the museum stands, its keeper comes to the desk.
    static void bringKeeperToWork();

    /// Makes the three lists from the catalogue and flags all of them undonated.
    static void buildLists();
    /// Forget the donations a client was told, so they are asked for again.
    static void resetClientTables();
    /// Every peer, for the host's announcement: the donation is flagged and shown with who gave it.
    static void addToMuseum(int newItem, const std::string& donatedBy);
    /// A guest's copy of the host's collection. Arrays of another length are applied over the
    /// entries both have.
    static void receiveDonated(const std::vector<bool>& fish, const std::vector<bool>& bugs,
                               const std::vector<bool>& underWater);
    /// Whether the museum still wants this catch.
    static bool checkIfDonationNeeded(int itemId);
    /// Whether the museum collects this item at all (a fish, a bug or a sea creature).
    static bool checkIfItemCanBeDonated(int itemId);
    /// Whether an item has been donated in every list that holds it.
    static bool isDonated(int itemId);
    /// Flags the item in each list that holds it; false when it is in none.
    static bool donateItem(int itemId);
    /// This peer still has to ask the host for the museum's contents (donations and paintings).
    static bool clientNeedsToRequest();
    /// The host: a player's donation; an item the museum does not collect is refused.
    static void hostDonate(int itemId, const std::string& playerName);
    /// The keeper's question after a donation: whether the player has another.
    static const ConversationObject* askIfHasAnotherDonation();
    /// The keeper's opening, which offers the donation window.
    static const ConversationObject* keeperConversation();
    /// Gather a painting's picture and show it once the last part is in.
    static void receivePaintingPart(int photoSlot, const std::vector<std::uint8_t>& package, bool last);

    // --- Paintings (MuseumPaintings.cpp): the host's photos hung in the four frames, sent to guests.
    static constexpr int frameCount = 4;
    /// A frame's picture is refused once its parts pass this many bytes.
    static constexpr std::size_t mostPaintingBytes = 4u << 20;
    /// The picture shown in each frame, or none.
    static inline std::array<std::shared_ptr<Texture>, frameCount> paintingsOnDisplay{};
    /// The parts of a picture arriving for each frame.
    static inline std::array<std::vector<std::uint8_t>, frameCount> sentBytes{};
    /// The host hangs album photo `photoSaveId` in `frameNo`; a photo already there goes back to the album.
    static void donatePhoto(int frameNo, int photoSaveId);
    /// The host: every frame's picture from its photo file, after the album and frames were loaded.
    static void loadPaintingsFromPhotos();
    /// A guest, on joining: the frames wait for the host's pictures.
    static void clearPaintingsForClient();
    /// Whether frame `frameNo` holds a photo.
    static bool frameHoldsPhoto(int frameNo);
    /// The host: sends frame `paintingNo`'s picture to every guest.
    static void sendNewPaintingToAll(int paintingNo);
    /// The sizes of the parts a picture of `bytes` travels in: nine of a tenth each, then the rest.
    static std::vector<std::size_t> partSizes(std::size_t bytes);
    /// The host: sends every framed picture to one guest, after a second (its first visit). A guest's
    /// character is sent them once for as long as it is in the game, however often it asks.
    static void sendPaintingsToClient(std::int32_t connection, Object* character = nullptr);
    /// Counts of donated fish, bugs and sea creatures.
    static int donatedCount(const std::vector<bool>& flags);

    void fillSave(MuseumSave& record) const;
    static void applySave(const MuseumSave& record);

    void onCreate() override;
    void onDestroy() override;

private:
    static inline bool needsToRequest_ = false;
    /// A frame's picture on its way to guests: a second transfer of the same frame waits for it, so a
    /// guest never collects two pictures in one frame's parts at once.
    static inline std::array<bool, frameCount> sending_{};
    /// A frame whose parts passed the byte cap: the rest of that picture is thrown away.
    static inline std::array<bool, frameCount> overflowed_{};
    /// The guests' characters that have had the framed pictures; a leaver's entry reads as empty.
    static inline std::vector<Ref<Object>> paintingsSentTo_;
    /// A new scene starts with empty frames and nothing on its way.
    static void resetPaintings();
    Routine sendPainting(int frame, bool toAll, std::int32_t connection);
    Routine sendAllPaintings(std::int32_t connection);
};

} // namespace fm
