#include "world/objects/ClothingDisplay.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/equipment/EquipWindow.h"
#include "looks/equip/WornModels.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(ClothingDisplay)

namespace {
constexpr const char* kFormModel = "models/character/body.json";
constexpr float kCapturedSeconds = 0.45f;

bool isHeadItem(const Equipable& e) { return e.hat || e.face; }
bool isGarment(const Equipable& e) { return e.shirt || e.pants || e.shoes; }

/// A model sized so that its widest side is `size`, standing with its base on its parent's origin.
void fitModel(Object& placed, const Model& model, float size) {
    const Bounds b = model.bounds();
    const vec3 extent = b.size();
    const float scale = size / std::max({extent.x, extent.y, extent.z, 0.01f});
    placed.setLocalScale(vec3(scale));
    placed.setLocalPosition(-vec3(b.centre().x, b.min.y, b.centre().z) * scale);
}
} // namespace

bool ClothingDisplay::wantsParts(const Model& model) {
    return model.partIndex("form") >= 0 || model.partIndex("hatPos") >= 0 || model.partIndex("fishPos") >= 0 ||
           model.partIndex("bugPos") >= 0;
}

bool ClothingDisplay::takes(const Model& model, const InventoryItem& item) {
    if (item.equipable && isHeadItem(*item.equipable))
        return model.partIndex("form") >= 0 || model.partIndex("hatPos") >= 0;
    if (item.equipable && isGarment(*item.equipable)) return model.partIndex("form") >= 0;
    if (item.fish) return model.partIndex("fishPos") >= 0 && !item.model.empty();
    if (item.bug) return model.partIndex("bugPos") >= 0 && !item.model.empty();
    return false;
}

void ClothingDisplay::fitTo(Object& shown) {
    fishTexture = shown.findDeep("fishPos");
    bugPos = shown.findDeep("bugPos");
    // A hat stand has a head of its own and no figure.
    hatPos = shown.findDeep("hatPos");
    Object* form = shown.findDeep("form");
    if (!form) return;
    // A faceless wooden figure of the player's own shape, so every garment fits it as it fits a person.
    Object* body = Model::load(kFormModel)->spawn(form, true);
    body->name = "DressForm";
    body->setLocalScale(vec3(kFormScale));
    worn::tint(*body, worn::colour("wood2"));
    ren = body;
    hatPos = worn::headPoint(*body);
}

void ClothingDisplay::updateStatus(int clothingId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && clothingId >= 0 ? catalogue->item(clothingId) : nullptr;
    if (!item) return;
    if (item->bug && bugPos) return showBug(clothingId, *item);
    if (item->fish && fishTexture) return showFish(clothingId, *item);
    if (!item->equipable || !(isHeadItem(*item->equipable) || isGarment(*item->equipable))) return;
    if (!ren && !(hatPos && isHeadItem(*item->equipable))) return;
    // The form wears the one item of its status, so it looks the same to a player who joins later
    // and after a load as it did when the item was put on.
    for (Ref<Object>* worn : {&shirt_, &pants_, &shoes_, &headObject}) worn::destroyRef(*worn);
    if (isHeadItem(*item->equipable))
        showHeadItem(*item);
    else
        showGarment(*item);
}

// The same bug again hops once more, as if just caught; another takes the old one's perch.
void ClothingDisplay::showBug(int id, const InventoryItem& item) {
    if (id == showingId && myBugModel) {
        startRoutine(captured(myBugModel), "captured");
        return;
    }
    worn::destroyRef(myBugModel);
    worn::destroyRef(fishShown);
    const auto model = Model::load(item.model);
    Object* bug = model->spawn(bugPos.get());
    bug->setLocalRotation(quat(1, 0, 0, 0));
    fitModel(*bug, *model, kBugSize);
    myBugModel = bug;
    showingId = id;
    startRoutine(captured(myBugModel), "captured");
}

// A fish hangs on the case's back board, side on, bobbing gently as if still swimming; each
// case keeps its own beat.
void ClothingDisplay::showFish(int id, const InventoryItem& item) {
    if (id == showingId && fishShown) return;
    worn::destroyRef(fishShown);
    worn::destroyRef(myBugModel);
    const auto model = Model::load(item.model);
    Object* holder = Scene::current().create("FishMount", fishTexture.get());
    Object* fish = model->spawn(holder);
    fitModel(*fish, *model, kFishSize);
    holder->setLocalPosition(vec3(0));
    fishShown = holder;
    showingId = id;
    stopRoutines("bob");
    // The beat comes from where the case stands, the same on every peer.
    const vec3 at = object().position();
    startRoutine(bob(fishShown, std::fmod(std::abs(at.x * 0.37f + at.z * 0.61f), 1.0f)), "bob");
}

void ClothingDisplay::showHeadItem(const InventoryItem& item) {
    worn::destroyRef(headObject);
    if (!hatPos || item.equipable->hatPrefab.empty()) return;
    Object* head = worn::placeModel(*hatPos, item.equipable->hatPrefab, object().layer());
    if (!head) return;
    head->setLocalPosition(vec3(0));
    head->setLocalRotation(quat(1, 0, 0, 0));
    // A hat is a small thing on a stand: it stops costing draws once it is tiny on screen.
    auto* detail = head->add<DetailGroup>();
    detail->cullBelow = 0.01f;
    detail->collectChildren();
    headObject = head;
}

void ClothingDisplay::showGarment(const InventoryItem& item) {
    const Equipable& part = *item.equipable;
    const EquipWindow& equip = EquipWindow::equip();
    Ref<Object>& slot = part.shirt ? shirt_ : part.pants ? pants_ : shoes_;
    const std::string& fallback = part.shirt   ? equip.defaultShirtMesh
                                  : part.pants ? equip.defaultPants
                                               : equip.defualtShoeMesh;
    const std::string& mesh = !part.pathShirtMesh.empty()    ? part.pathShirtMesh
                              : !part.pathUseAltMesh.empty() ? part.pathUseAltMesh
                                                             : fallback;
    worn::destroyRef(slot);
    slot = worn::wearOnBody(*ren, mesh, worn::colour(part.pathMaterial), ren->layer());
}

// A view given back to its pool may next stand on another tile: it keeps nothing of this one.
void ClothingDisplay::onDisable() {
    for (Ref<Object>* shown : {&shirt_, &pants_, &shoes_, &headObject, &fishShown, &myBugModel})
        worn::destroyRef(*shown);
    showingId = -1;
}

bool ClothingDisplay::wearing(const std::string& kind) const {
    if (kind == "shirt") return static_cast<bool>(shirt_);
    if (kind == "pants") return static_cast<bool>(pants_);
    if (kind == "shoes") return static_cast<bool>(shoes_);
    if (kind == "head") return static_cast<bool>(headObject);
    return false;
}

// A caught bug's little hop: up, a squash on landing, and still.
Routine ClothingDisplay::captured(Ref<Object> bug) {
    const vec3 rest = bug ? bug->localPosition() : vec3(0);
    const vec3 size = bug ? bug->localScale() : vec3(1);
    for (float t = 0; t < kCapturedSeconds && bug; t += Time::delta()) {
        const float a = t / kCapturedSeconds;
        const float lift = std::sin(a * 3.14159265f) * 0.12f;
        const float squash = 1 - 0.2f * std::sin(a * 2 * 3.14159265f) * (1 - a);
        bug->setLocalPosition(rest + vec3(0, lift, 0));
        bug->setLocalScale(size * vec3(1 / squash, squash, 1 / squash));
        co_await nextFrame();
    }
    if (bug) {
        bug->setLocalPosition(rest);
        bug->setLocalScale(size);
    }
}

Routine ClothingDisplay::bob(Ref<Object> fish, float offset) {
    for (float t = offset * 3; fish; t += Time::delta()) {
        fish->setLocalPosition(vec3(0, 0.03f * std::sin(t * 2.1f), 0));
        fish->setLocalRotation(math::euler(0, 6 * std::sin(t * 1.3f), 0));
        co_await nextFrame();
    }
}

} // namespace fm
