#pragma once
// ItemDepositAndChanger: the machine part of a shown item changer (a furnace, a saw table, a press).
// Every peer shows the machine's state from its tile's status: -2 empty, 1 or more the id of the item
// being worked. While busy the machine shows that item in its mouth, hums its loop and puffs its
// working effect; a deposit adds a puff and the placing sound. The host alone counts down and ejects
// the results (world/changers/ChangerCountdown.cpp); the ejection point is the machine's own.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

struct HouseDetails;
struct InventoryItem;
struct TileObjectSettings;
class AudioSource;

class ItemDepositAndChanger : public Behaviour {
public:
    /// The tile the view last showed.
    int currentXPos = 0, currentYPos = 0;
    /// The processed item's model, shown while busy.
    Ref<Object> displayingPrefab;

    /// Shows the tile's state: an empty machine's status (-1 or 0) is rewritten to -2 in this peer's
    /// grid; a busy one works and shows its item.
    void mapUpdatePos(int xPos, int yPos, const HouseDetails* inside);
    /// The deposit's look: work starts with a puff and the placing sound.
    void playLocalDeposit(int xPos, int yPos, const HouseDetails* inside);
    /// The last cycle is done: work stops and the shown item goes.
    void stopLocalProcessing();
    /// The status at the tile is exactly -2, the item has a rule for this machine and the local
    /// pockets hold enough of it. (-2, -2) means the view's own tile.
    bool canDepositThisItem(const InventoryItem& item, const HouseDetails* inside, int xPos, int yPos) const;
    int returnAmountNeeded(const InventoryItem& item) const;
    bool getIfProcessing() const { return processing_; }

    /// Host, at the end of one cycle: spawns the cycle's result as a saved drop at the machine's
    /// ejection point. Needs no shown view: the point follows from the tile and the machine's turn.
    static void ejectItemOnCycle(int xPos, int yPos, const HouseDetails* inside);
    /// The world position results come out at for the machine standing on an island tile.
    static vec3 ejectPosition(int xPos, int yPos);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;

private:
    int tileObjectId() const;
    const TileObjectSettings* rules() const;
    void startProcessing(bool placeIntoTrigger);
    void stopProcessing();
    void showProcessedItem(int itemId);
    void clearProcessedItem();

    bool processing_ = false;
    float effectClock_ = 0;
    float fade_ = 0;
    Ref<AudioSource> sound_;
};

} // namespace fm
