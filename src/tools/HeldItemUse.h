#pragma once
// What the small held items share: the use button of their holder, seen the same way on every peer
// (the holder's own press on its peer, the shared use flag on the others), the tile in front of the
// holder as its tile highlighter marks it, and the one place that gives a held object the behaviour
// its item's tag names.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace fm {

class CharInteract;
class CharMovement;
class EquipItemToChar;
class Object;
struct InventoryItem;

/// The holder's use button, edge by edge.
class HeldUseButton {
public:
    /// Finds the holder among the held object's parents.
    void find(Object& held);
    /// The holder is this peer's own player.
    bool local() const;
    /// The holder uses the item now (the press on its own peer, the shared flag elsewhere).
    bool held() const;
    /// +1 on the frame the use begins, -1 on the frame it ends, else 0.
    int edge();
    CharMovement* body() const;

private:
    Ref<CharMovement> body_;
    Ref<EquipItemToChar> equip_;
    bool was_ = false;
};

/// The tile in front of the local player: half the highlighter's world x and z, rounded half to even.
/// Off the map ((-1, -1)) when the player has no highlighter.
ivec2 tileAhead(const CharInteract& interact);

/// Gives a freshly built held object the behaviour of its item's tag (a growth powder, a book, a
/// watch, ...); nothing for other items.
void attachHeldUse(Object& held, const InventoryItem& item);
/// True when the item's held object answers the use in a way of its own and is not swung at things.
bool hasHeldUse(const InventoryItem& item);

} // namespace fm
