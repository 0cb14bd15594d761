#pragma once
// ShowObjectOnStatusChange: a placed object that shows its tile's status. A flower bed shows the kind
// of flower planted in it (parts "flower0", "flower1", ...), a sign board the item of its status (on its
// part "picture"), a display stand the worn item, fish or bug of its status (ClothingDisplay). A chest lifts its lid
// while open (status not 0) and creaks when that changes, though not when it is first shown; an object with parts named
// "show0", "show1", ... shows the part of its status (the first for -1) and hides the rest; one with a part named
// "grow" stands that part up by status / `fullSizeAtNumber`. The parts come from the object's model, spawned with its
// parts as objects.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class ClothingDisplay;
class ItemSign;
class Model;

/// The plantings of a flower bed, one part per kind of flower (bare shoots first); the tile's status
/// is the kind planted, and only that part shows. A newly shown planting pops up when near the camera.
class FlowerBedObjects : public Behaviour {
public:
    std::vector<Ref<Object>> flowersForFlowerbedGameObject;
    /// The index shown; nothing else is.
    int showing = 0;
    FIELDS(showing)

    /// Takes the parts "flower0", "flower1", ... of a view spawned with its parts; all but the first hide.
    void fitTo(Object& shown);
    /// Shows the planting of a kind (bounded to the kinds there are); a kind already shown stays as it is.
    void SetFlowerBedObject(int flowerId);

private:
    Routine popUp(Ref<Object> part);
};

class ShowObjectOnStatusChange : public Behaviour {
public:
    bool isChest = false;
    Ref<Object> lid;
    std::vector<Ref<Object>> objectsToShow;
    Ref<Object> toScale;
    int fullSizeAtNumber = 1;
    bool animatePopUpOnChange = true;
    /// The status last shown on the island; -2 before anything was.
    int lastShowing = -2;
    Ref<FlowerBedObjects> hasFlowers;
    /// A sign board showing the item whose id is the status (a part named "picture" to mount it on).
    Ref<ItemSign> isSign;
    /// A display stand showing the worn item, fish or bug whose id is the status.
    Ref<ClothingDisplay> isClothing;
    FIELDS(isChest, fullSizeAtNumber, animatePopUpOnChange, lastShowing)

    /// How far an open lid stands, in degrees of pitch about its back edge.
    static constexpr float kLidOpenPitch = 75;

    /// A model with any of the parts this look turns, so the view must spawn it with its parts.
    static bool wantsParts(const Model& model);
    /// Takes the parts this look turns from a view spawned with its parts.
    void fitTo(Object& shown, bool chest);
    /// Shows the status of island tile (x, y).
    void showGameObject(int xPos, int yPos);
    /// Shows a given status on a sign (an object standing on top of another keeps no tile of its own).
    void showGameObject(int status);
    float lidPitch() const { return pitch_; }

    void onEnable() override;

private:
    Routine swingLid(float from, float to);
    Routine popUp(Ref<Object> part);
    void applyPitch(float pitch);
    float pitch_ = 0;
};

} // namespace fm
