/*
 * Builds the visible parts of a character from model addresses and puts them under its body.
 * Clothes get a skinned renderer driven by the body's own bones, hair is spawned in two versions
 * so that a hat only switches between them, and other items are spawned or copied as they are. The
 * caller keeps the returned object and hands it back later to be tinted, switched or destroyed.
 * The functions remember nothing about a character; what they keep between calls is the cache of
 * hat variants.
 */
#include "looks/equip/WornModels.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace fm::worn {

vec4 colour(const std::string& text) { return text.empty() ? vec4(1) : parseColour(text); }

namespace {

/// The body's bones by name with their rest-pose inverse, from the body's own skinned renderer.
struct BodyBone {
    Object* bone;
    glm::mat4 inverseBind;
};

std::map<std::string, BodyBone> bodyBones(Object& body) {
    std::map<std::string, BodyBone> out;
    auto* skin = body.get<SkinnedMeshRenderer>();
    if (!skin) skin = body.getInChildren<SkinnedMeshRenderer>(true);
    if (!skin) return out;
    // The two lists run in parallel, so the loop ends with the shorter one. If two bones share a
    // name, the later one wins.
    for (std::size_t i = 0; i < skin->bones.size() && i < skin->inverseBindPoses.size(); ++i)
        if (Object* bone = skin->bones[i].get()) out[bone->name] = {bone, skin->inverseBindPoses[i]};
    return out;
}

/// The hat variant of a hair model: the same file without the parts whose name starts with "crown"
/// (and without their children). Built once per address and shared.
std::shared_ptr<const Model> hatVariant(const std::string& address) {
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    if (auto it = cache.find(address); it != cache.end()) return it->second;
    auto text = Assets::load<TextAsset>(address);
    auto json = nlohmann::json::parse(text->text);
    nlohmann::json kept = nlohmann::json::array();
    std::vector<std::string> dropped;
    for (auto& part : json["parts"]) {
        std::string name = part.value("name", "");
        std::string parent = part.value("parent", "");
        bool drop = name.rfind("crown", 0) == 0;
        // This relies on a parent being listed before its children: "crownTop" is dropped by its
        // name, then a "curl" whose parent is "crownTop" is dropped here, and the children of
        // "curl" follow in turn.
        for (auto& d : dropped) drop = drop || parent == d;
        if (drop)
            dropped.push_back(name);
        else
            kept.push_back(part);
    }
    // A style made of crown parts alone would leave the list empty, so one part without shapes
    // takes their place.
    if (kept.empty()) kept.push_back({{"name", "none"}, {"shapes", nlohmann::json::array()}});
    json["parts"] = kept;
    std::shared_ptr<const Model> model = Model::parse(json.dump(), address + " (under a hat)");
    cache[address] = model;
    return model;
}

} // namespace

Object* wearOnBody(Object& body, const std::string& address, vec4 tintColour, int layer) {
    if (address.empty()) return nullptr;
    auto model = Model::load(address);
    Object* worn = Scene::current().create("Worn " + address, &body);
    worn->setLayer(layer);
    auto* r = worn->add<SkinnedMeshRenderer>();
    r->mesh = model->mesh;
    r->sharedMaterials = {model->material};
    auto bones = bodyBones(body);
    // Each part adds exactly one entry to both lists, so entry i belongs to part i. Leaving out a
    // part that has no bone would shift all later parts onto the wrong bones.
    for (auto& part : model->parts) {
        auto it = bones.find(part.name);
        if (it != bones.end()) {
            r->bones.emplace_back(it->second.bone);
            r->inverseBindPoses.push_back(it->second.inverseBind);
        } else {
            // Without a bone of that name the part is bound to the worn object itself with an
            // identity matrix, so it does not follow the limbs.
            r->bones.emplace_back(worn);
            r->inverseBindPoses.push_back(glm::mat4(1));
        }
    }
    r->material(0).setMainColour(tintColour);
    return worn;
}

// The child names given here are the ones showHatHair looks up, so they must change together.
Object* spawnHair(Object& parent, const std::string& address, int layer) {
    Object* hair = Scene::current().create("HairStyle", &parent);
    Object* whole = Model::load(address)->spawn(hair);
    whole->name = "Hair";
    Object* underHat = hatVariant(address)->spawn(hair);
    underHat->name = "Hair_Hat";
    underHat->setActive(false);
    hair->setLayer(layer, true);
    return hair;
}

Object* placeModel(Object& parent, const std::string& address, int layer) {
    if (address.empty()) return nullptr;
    if (address[0] == '@') {
        // A worn template: a model with behaviours of its own (a companion, a colour match).
        const Object* source = Scene::current().findTemplate(address.substr(1));
        if (!source) fail("the worn item '{}' names no template", address);
        Object* placed = Scene::current().instantiate(*source, &parent);
        placed->setLocalPosition(vec3(0));
        placed->setLayer(layer, true);
        return placed;
    }
    Object* placed = Model::load(address)->spawn(&parent);
    placed->setLayer(layer, true);
    return placed;
}

Object* headPoint(Object& body) {
    Object* head = body.findDeep("Head");
    if (!head) head = &body;
    if (Object* existing = head->find("Dress")) return existing;
    Object* point = Scene::current().create("Dress", head);
    // Whatever is placed under the point inherits this scale: a radius of 0.42 becomes about 0.479
    // sideways and front to back (0.42 * 1.14) and about 0.437 upwards (0.42 * 1.04).
    point->setLocalScale(vec3(1.14f, 1.04f, 1.14f));
    point->setLayer(head->layer());
    return point;
}

void tint(Object& root, vec4 c) {
    std::vector<MeshRenderer*> renderers;
    root.getAllInChildren(renderers, true);
    for (auto* r : renderers) r->material(0).setMainColour(c);
}

void tintFirst(Object& root, vec4 c) {
    if (auto* r = root.getInChildren<MeshRenderer>(true)) r->material(0).setMainColour(c);
}

void showHatHair(Object& hair, bool underHat) {
    if (Object* whole = hair.find("Hair")) whole->setActive(!underHat);
    if (Object* hat = hair.find("Hair_Hat")) hat->setActive(underHat);
}

const Equipable* wornPart(int itemId) {
    Inventory* inventory = Inventory::instance();
    const InventoryItem* item = inventory ? inventory->item(itemId) : nullptr;
    return item && item->equipable ? &*item->equipable : nullptr;
}

// The reference is emptied in either case, so a second call does nothing.
void destroyRef(Ref<Object>& ref) {
    if (ref) ref->destroy();
    ref = {};
}

} // namespace fm::worn
