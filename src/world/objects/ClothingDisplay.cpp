#include "world/objects/ClothingDisplay.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/display/AnimalBookWorksOnTileObject.h"
#include "items/display/AnimateShopAnimal.h"
#include "items/display/FitModel.h"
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
    if (fishTexture) fitWater(shown);
    bugPos = shown.findDeep("bugPos");
    AnimalBookWorksOnTileObject::fitTo(shown, *this, static_cast<bool>(fishTexture), static_cast<bool>(bugPos));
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
    if ((item->bug && bugPos) || (item->fish && fishTexture)) {
        if (item->bug)
            showBug(clothingId, *item);
        else
            showFish(clothingId, *item);
        // A book held open while the catch goes in names it at once.
        if (auto* tag = object().get<AnimalBookWorksOnTileObject>()) {
            tag->openBugBook();
            tag->openFishBook();
        }
        return;
    }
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
        startRoutine(captured(Ref<Object>(myBugModel->childCount() > 0 ? myBugModel->child(0) : myBugModel.get())),
                     "captured");
        return;
    }
    worn::destroyRef(myBugModel);
    worn::destroyRef(fishShown);
    const auto model = Model::load(item.model);
    // The bug potters about its perch on a holder of its own, so its hop and its wander never fight.
    Object* perch = Scene::current().create("BugPerch", bugPos.get());
    Object* bug = model->spawn(perch);
    bug->setLocalRotation(quat(1, 0, 0, 0));
    fitModel(*bug, *model, kBugSize);
    auto* potter = perch->add<AnimateShopAnimal>();
    potter->walkDistance = vec2(0.08f, 0.04f);
    potter->maxHeight = 0.02f;
    potter->closePos = 0.02f;
    potter->speed = 0.5f;
    potter->minWait = 1;
    potter->maxWait = 4;
    const vec3 at = object().position();
    potter->seed(math::roundHalfEven(at.x * 71 + at.z * 29));
    myBugModel = perch;
    showingId = id;
    startRoutine(captured(Ref<Object>(bug)), "captured");
}

// The water a fish wanders is a share of the display's own size, so a bowl, a tank and a show tank
// each keep their fish inside the glass.
void ClothingDisplay::fitWater(Object& shown) {
    const MeshRenderer* look = shown.getInChildren<MeshRenderer>(true);
    const Bounds b = look && look->mesh ? look->mesh->bounds() : Bounds{};
    if (b.empty()) return;
    const vec3 size = b.size();
    const float floorY = fishTexture->localPosition().y + kSwimFloor;
    swimArea_ = {std::max(size.x * 0.25f, 0.1f), std::max(size.z * 0.18f, 0.05f),
                 std::clamp(b.max.y - floorY - 0.2f, 0.05f, kSwimHeight)};
}

// A fish swims about its tank on every peer, each tank to its own wander. The wander is the
// museum's fish manner, laid out in a water space scaled to this tank's water, so one manner fits a
// bowl and a show tank alike.
void ClothingDisplay::showFish(int id, const InventoryItem& item) {
    if (id == showingId && fishShown) return;
    worn::destroyRef(fishShown);
    worn::destroyRef(myBugModel);
    const auto model = Model::load(item.model);
    Object* water = Scene::current().create("FishWater", fishTexture.get());
    water->setLocalPosition(vec3(0, kSwimFloor, 0));
    const float toWater = swimArea_.z / kFishMannerHeight;
    water->setLocalScale(vec3(toWater));
    Object* swimmer = Scene::current().create("FishMount", water);
    Object* fish = model->spawn(swimmer);
    fitModel(*fish, *model, std::min(kSwimmingFishSize, swimArea_.x * 1.2f) / toWater);
    // Fish are drawn nose to +x; the wander heads the swimmer's +z.
    fish->setLocalRotation(math::euler(0, -90, 0));
    auto* swim = swimmer->add<AnimateShopAnimal>();
    swim->setMinWaitTimeFish();
    swim->walkDistance = vec2(swimArea_.x, swimArea_.y) / toWater;
    const vec3 at = object().position();
    swim->seed(math::roundHalfEven(at.x * 131 + at.z * 17));
    swim->resetStartingPosAndRandomisePos(1);
    fishShown = water;
    showingId = id;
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

} // namespace fm
