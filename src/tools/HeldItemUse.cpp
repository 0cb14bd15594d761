/*
 * Maps an item's tag to the behaviour its held object needs, and reads the holder's use button for
 * such behaviours. One table serves both attachHeldUse and hasHeldUse, so an item counts as having
 * its own use exactly when a behaviour would be attached. A HeldUseButton must first find its
 * holder among the parents; after that, edge turns the held state into single begin and end
 * signals. tileAhead gives the tile those behaviours act on.
 */
#include "tools/HeldItemUse.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/drone/Drone.h"
#include "presentation/photos/CameraHandHeld.h"
#include "tools/Instagrow.h"
#include "tools/LevelTerrain.h"
#include "tools/OpenBluePrint.h"
#include "tools/ToolDoesDamage.h"
#include "tools/UseBook.h"
#include "tools/UsePocketWatch.h"
#include "tools/UseTeleCaller.h"
#include "tools/UseWhistle.h"

#include <string_view>

namespace fm {

namespace {
/// Which tag makes which behaviour, and how that behaviour is set for the item.
struct HeldUseRow {
    std::string_view tag;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*attach)(Object& held);
};

// Reuses a behaviour already on the object, so attaching twice neither doubles it nor loses its
// state.
template <class T> T& ensure(Object& held) {
    T* have = held.get<T>();
    return have ? *have : *held.add<T>();
}

// Tags are matched whole and the first match wins, so a tag belongs in one row only. A row sets
// just the fields it names; the rest keep the values the behaviour already has.
constexpr HeldUseRow kRows[] = {
    {"photo_camera", [](Object& h) { ensure<CameraHandHeld>(h); }},
    // A pinch of powder stacks, so it is no tool; its pour still reaches it as a tool's hit does.
    {"growth_powder",
     [](Object& h) {
         ensure<ToolDoesDamage>(h);
         ensure<Instagrow>(h);
     }},
    {"level_raise", [](Object& h) { ensure<LevelTerrain>(h).movesUp = true; }},
    {"level_lower", [](Object& h) { ensure<LevelTerrain>(h).movesUp = false; }},
    {"blueprint", [](Object& h) { ensure<OpenBluePrint>(h).isTreasureMap = false; }},
    {"treasure_map", [](Object& h) { ensure<OpenBluePrint>(h).isTreasureMap = true; }},
    {"plant_book", [](Object& h) { ensure<UseBook>(h).isPlantBook = true; }},
    {"machine_manual", [](Object& h) { ensure<UseBook>(h).isMachineManual = true; }},
    {"bug_book", [](Object& h) { ensure<UseBook>(h).isBugBook = true; }},
    {"fish_book", [](Object& h) { ensure<UseBook>(h).isFishBook = true; }},
    {"pocket_watch_slow", [](Object& h) { ensure<UsePocketWatch>(h).slowsTime = true; }},
    {"pocket_watch_fast", [](Object& h) { ensure<UsePocketWatch>(h).slowsTime = false; }},
    {"tele_caller", [](Object& h) { ensure<UseTeleCaller>(h); }},
    {"drone", [](Object& h) { ensure<UseDrone>(h); }},
    {"whistle", [](Object& h) { ensure<UseWhistle>(h); }},
    {"pet_whistle",
     [](Object& h) {
         // The special whistles share one behaviour and differ by a single flag and the kinds of
         // animal they call.
         UseWhistle& whistle = ensure<UseWhistle>(h);
         whistle.isPetWhistle = true;
         whistle.callAnimalId = UseWhistle::petKinds();
     }},
    {"farm_whistle",
     [](Object& h) {
         UseWhistle& whistle = ensure<UseWhistle>(h);
         whistle.petsAllAnimalsThatHear = true;
         whistle.callAnimalId = UseWhistle::farmKinds();
     }},
    {"mount_whistle",
     [](Object& h) {
         UseWhistle& whistle = ensure<UseWhistle>(h);
         whistle.callVehicleAnimal = true;
         whistle.callAnimalId = UseWhistle::mountKinds();
     }},
};

// The pointer leads into the static table and stays valid for the whole run; null means the item
// has no row.
const HeldUseRow* rowOf(const InventoryItem& item) {
    for (const HeldUseRow& row : kRows)
        if (row.tag == item.tag) return &row;
    return nullptr;
}
} // namespace

// Call this once the object hangs under its holder. With no holder found, local and held both
// answer false.
void HeldUseButton::find(Object& held) {
    body_ = held.getInParents<CharMovement>();
    equip_ = held.getInParents<EquipItemToChar>();
}

CharMovement* HeldUseButton::body() const { return body_.get(); }

bool HeldUseButton::local() const { return body_ && body_->isLocalPlayer(); }

// The local player's press is read directly, without waiting for the shared flag; for other
// holders only that flag is looked at.
bool HeldUseButton::held() const {
    if (local()) return body_->localUsing;
    return equip_ && equip_->usingItem.get();
}

// Compares with the state at the previous call, so call it once a frame: a second call in the same
// frame gives 0. Held states of no, yes, yes, no give 0, 1, 0, -1.
int HeldUseButton::edge() {
    const bool now = held();
    const int e = now == was_ ? 0 : now ? 1 : -1;
    was_ = now;
    return e;
}

// Tiles are two units wide, with whole tiles centred on even coordinates. Ties go to the even
// tile: x = 7 gives 3.5 and so 4, and x = 9 gives 4.5 and also 4. Without a highlighter the
// selectedTile is returned as it stands.
ivec2 tileAhead(const CharInteract& interact) {
    if (!interact.tileHighlighter) return interact.selectedTile;
    const vec3 at = interact.tileHighlighter->position();
    return {math::roundHalfEven(at.x * 0.5), math::roundHalfEven(at.z * 0.5)};
}

void attachHeldUse(Object& held, const InventoryItem& item) {
    if (const HeldUseRow* row = rowOf(item)) row->attach(held);
}

bool hasHeldUse(const InventoryItem& item) { return rowOf(item) != nullptr; }

} // namespace fm
