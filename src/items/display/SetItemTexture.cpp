/*
 * Dresses a spawned model to look like a particular item. setTexture swaps in or tints the worn
 * model of an equipable item and spawns the model of a bug or underwater creature. setUpForObject
 * serves hats and face items, spawning the right model inside a holder and returning it, or null
 * when there is nothing to show.
 */
#include "items/display/SetItemTexture.h"

#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/WornModels.h"

namespace fm {

REGISTER_BEHAVIOUR(SetItemTexture)
REGISTER_BEHAVIOUR(SpawnHatOrFaceInside)

void SetItemTexture::setTexture(const InventoryItem& item) {
    Object& target = itemRenderer ? *itemRenderer : object();
    if (item.equipable) {
        const Equipable& e = *item.equipable;
        // The shirt mesh goes first; the alternative mesh is used only when there is none.
        const std::string& own = !e.pathShirtMesh.empty() ? e.pathShirtMesh : e.pathUseAltMesh;
        Object* dressed = &target;
        if (useAltMesh && !own.empty()) {
            // The item's own worn model stands in for the generic one.
            worn::destroyRef(shown_);
            // The children are hidden before the new model is placed, so the new one stays visible
            // among them.
            for (Object* child : target.children()) child->setActive(false);
            dressed = worn::placeModel(target, own, target.layer());
            shown_ = Ref<Object>(dressed);
        }
        // Without a mesh swap the tint falls on the target itself.
        if (dressed && !e.pathMaterial.empty()) worn::tint(*dressed, worn::colour(e.pathMaterial));
    }
    const bool creature = item.bug || item.underwaterCreature;
    if (creature && !item.model.empty()) {
        Object& spot = spawnObjectHere ? *spawnObjectHere : object();
        Object* model = Model::load(item.model)->spawn(&spot);
        model->setLocalPosition(vec3(0));
        model->setLocalEulerAngles(vec3(0));
    }
}

void SetItemTexture::changeSizeOfTrans(vec3 scale) {
    if (changeSize) changeSize->setLocalScale(scale);
}

Object* SpawnHatOrFaceInside::setUpForObject(int objectId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(objectId) : nullptr;
    if (!item) return nullptr;
    Object* parent = &object();
    std::string address = item->altDropModel;
    // The hat prefab is only a fallback, and only it goes under spawnHere; a drop model hangs
    // directly on this object.
    if (address.empty() && item->equipable) {
        address = item->equipable->hatPrefab;
        if (spawnHere) parent = spawnHere.get();
    }
    if (address.empty()) return nullptr;
    Object* model = Model::load(address)->spawn(parent);
    model->setLocalPosition(vec3(0));
    model->setLocalEulerAngles(vec3(0));
    return model;
}

} // namespace fm
