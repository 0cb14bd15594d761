#pragma once
// Item display components: small behaviours that dress a generic model for the item it shows.
// SetItemTexture gives a model an item's look: the worn model of clothing in place of the generic one
// (when it has its own), tinted in the item's cloth colour, and a creature's own model under its spot;
// SpawnHatOrFaceInside puts a hat or face item's worn model (or its drop model) inside a holder, so a
// hat lying on the ground or flying into a chest looks like the hat.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

struct InventoryItem;

class SetItemTexture : public Behaviour {
public:
    /// The model to dress (this object when empty) and the object whose scale changeSizeOfTrans sets.
    Ref<Object> itemRenderer, changeSize, spawnObjectHere;
    /// Replace the model by the item's own worn model when it has one.
    bool useAltMesh = true;
    FIELDS(itemRenderer, changeSize, spawnObjectHere, useAltMesh)

    void setTexture(const InventoryItem& item);
    void changeSizeOfTrans(vec3 scale);

private:
    Ref<Object> shown_;
};

class SpawnHatOrFaceInside : public Behaviour {
public:
    Ref<Object> spawnHere;
    FIELDS(spawnHere)

    /// Shows item `objectId`: its drop model at the holder's own origin when it has one, else its worn
    /// hat or face model under `spawnHere`.
    Object* setUpForObject(int objectId);
};

} // namespace fm
