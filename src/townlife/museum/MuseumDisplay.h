#pragma once
// MuseumDisplay: the museum's halls, built on each peer from the collection. Every donated fish swims
// in one of four tanks chosen by the waters it lives in, every donated bug or sea creature wanders in
// one of three glass boxes, a sign beside each case names what it holds, two counters by the door show
// how many fish and bugs were given, two gift stalls open as the collection grows, and four frames on
// the back wall wait for the island's photos. It sits on the museum's room and builds when the room is
// first shown; nothing here is shared or saved. Published in `display` while it exists.
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

class MuseumCounter;
class MuseumPainting;
class ExhibitSign;
struct InventoryItem;

/// One case of the halls: its model, where it stands in the room, and the box its creatures keep to.
struct ExhibitCase {
    std::string model;
    vec3 position{0};
    float yaw = 0;
    float scale = 1;
    /// Where the creatures wander, over the case's origin, and half the extent of their walk in the
    /// case's own x and z.
    float floorHeight = 1;
    vec2 walkSize{0.5f, 0.3f};
    /// The sign beside the case, from its origin in the case's frame.
    vec3 signOffset{0, 0, -1};
    /// The glass walls, drawn see-through over the case's frame: their size and the height they
    /// stand on; the tint of the glass, or of the water a tank holds.
    vec3 glassSize{0};
    float glassBase = 0.6f;
    std::string glassColour = "#cfeef255";
    FIELDS(model, position, yaw, scale, floorHeight, walkSize, signOffset, glassSize, glassBase, glassColour)
};

/// A piece placed in the room by position alone: a stall, a counter, a frame, the keeper's desk.
struct MuseumSpot {
    std::string model;
    vec3 position{0};
    float yaw = 0;
    float scale = 1;
    FIELDS(model, position, yaw, scale)
};

class MuseumDisplay : public Behaviour {
public:
    static MuseumDisplay* display;

    // --- Authored: the four tanks, the three boxes and the other pieces of the halls.
    ExhibitCase fishTankPos1, fishTankPos2, billabongPos, mangrovePos;
    ExhibitCase backTank, middleTank, desertTank;
    MuseumSpot shopStall1, shopStall2, fishAmount, bugAmount, keeperDesk;
    /// The town's competitions are run from the museum: their log book stands beside the desk.
    MuseumSpot compLogBook;
    std::vector<MuseumSpot> frames;
    FIELDS(fishTankPos1, fishTankPos2, billabongPos, mangrovePos, backTank, middleTank, desertTank, shopStall1,
           shopStall2, fishAmount, bugAmount, keeperDesk, compLogBook, frames)

    /// The counts at the last refresh.
    int fishDonated = 0, bugsDonated = 0, crittersDonated = 0;
    /// The display made for each entry of the museum's three lists, same index; empty until donated.
    std::vector<Ref<Object>> fishOnDisplay, bugsOnDisplay, underWaterCreaturesOnDisplay;
    std::vector<Ref<MuseumPainting>> paintingsOnWall;

    /// Makes the displays of newly donated entries, then the stalls and counters, and tells the signs.
    void updateExhibits();
    void updatePhotoExhibits();
    bool stallShown(int stall) const;
    /// The case a fish, bug or sea creature goes to (the tank table by its first water, the boxes by
    /// its first land and whether it flies).
    const ExhibitCase& caseForFish(const InventoryItem& item) const;
    const ExhibitCase& caseForBug(const InventoryItem& item) const;
    const ExhibitCase& caseForCreature(const InventoryItem& item) const;
    /// The object that holds a case's creatures, or none before the halls are built.
    Object* holderOf(const ExhibitCase& c) const;

    void onStart() override;
    void onDestroy() override;

private:
    struct BuiltCase {
        const ExhibitCase* authored = nullptr;
        Ref<Object> holder;
    };
    std::vector<BuiltCase> cases_;
    Ref<Object> stall1_, stall2_;
    Ref<MuseumCounter> fishCounter_, bugCounter_;
    Subscription collectionChanged_ = 0;
    bool refreshing_ = false;

    Object& room();
    void buildCase(const ExhibitCase& c, const char* name);
    Object* placeSpot(const MuseumSpot& spot, const char* name, bool solid);
    void growDisplays();
    void refreshKind(const std::vector<int>& items, const std::vector<bool>& flags, std::vector<Ref<Object>>& shown,
                     int kind, int& count);
    Object* makeDisplay(const InventoryItem& item, const ExhibitCase& c, int kind, int index);
};

} // namespace fm
