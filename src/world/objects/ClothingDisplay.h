#pragma once
// ClothingDisplay: a display stand that shows the item of its tile's status. A dress form (a wooden
// figure standing on the stand's part "form") wears shirts, trousers and shoes, and hats and face
// items on its head; a hat stand wears hats and face items on its wooden head at its part "hatPos";
// a catch case or a tank shows a fish mounted on its part "fishPos" and a bug perched on its part
// "bugPos". What a stand takes follows from the parts it has, so the host can check an
// item against the stand's model without a shown view. A look only: the status is the host's.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Model;
struct InventoryItem;

class ClothingDisplay : public Behaviour {
public:
    /// The dress form's body, whose bones the garments follow; none on a stand without a form.
    Ref<Object> ren;
    /// Where hats and face items sit: the form's head point.
    Ref<Object> hatPos;
    /// The head item shown, made at run time.
    Ref<Object> headObject;
    /// Where the fish picture hangs, and the fish shown there.
    Ref<Object> fishTexture;
    Ref<Object> fishShown;
    /// Where the bug perches, and the bug shown there.
    Ref<Object> bugPos;
    Ref<Object> myBugModel;
    /// The bug or fish item shown; -1 for none. Garments and head items leave it as it is.
    int showingId = -1;
    FIELDS(showingId)

    /// The form is a rigged body this much smaller than a person, so the stand reads as furniture.
    static constexpr float kFormScale = 0.82f;
    /// The widest a mounted fish stands, in units.
    static constexpr float kFishSize = 0.9f;
    static constexpr float kBugSize = 0.4f;
    /// A fish in a tank: its greatest length, the floor of its water over "fishPos" and the most
    /// water over that floor, in units.
    static constexpr float kSwimmingFishSize = 0.44f, kSwimFloor = 0.05f, kSwimHeight = 0.45f;
    /// The height the fish manner wanders up to, in its own space.
    static constexpr float kFishMannerHeight = 2.5f;

    /// A model with any of the parts a stand shows things on.
    static bool wantsParts(const Model& model);
    /// True when a stand of this model has a place for the item (checked by the host).
    static bool takes(const Model& model, const InventoryItem& item);
    /// Takes its places from a view spawned with its parts; a "form" part gets its wooden figure.
    void fitTo(Object& shown);
    /// Shows item `clothingId` in its place; a negative or unknown id changes nothing.
    void updateStatus(int clothingId);

    /// Garments shown now, by kind, for the preview and the tests.
    bool wearing(const std::string& kind) const;

    void onDisable() override;

private:
    void showBug(int id, const InventoryItem& item);
    void showFish(int id, const InventoryItem& item);
    void fitWater(Object& shown);
    void showHeadItem(const InventoryItem& item);
    void showGarment(const InventoryItem& item);
    Routine captured(Ref<Object> bug);

    Ref<Object> shirt_, pants_, shoes_;
    /// The water a fish wanders: half width, half depth and height, in units.
    vec3 swimArea_{0.3f, 0.12f, 0.3f};
};

} // namespace fm
