/*
 * Reads an authored look from its definition and reports what in it cannot be used. Reading just
 * fills the fields; the check is a separate step that looks them up among the assets, the item
 * catalogue and the creator's face tables, so it belongs after those are loaded.
 */
#include "residents/looks/ResidentLooks.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFields.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/creation/CharacterCreatorScript.h"

#include <fmt/format.h>

namespace fm {

namespace {
enum class Slot { Shirt, Pants, Shoes, Hat, Face };
bool fitsSlot(const Equipable& e, Slot slot) {
    switch (slot) {
    case Slot::Shirt:
        return e.shirt;
    case Slot::Pants:
        return e.pants;
    case Slot::Shoes:
        return e.shoes;
    case Slot::Hat:
        return e.hat;
    case Slot::Face:
        return e.face;
    }
    // Reached only by a value outside the enum, which then fits no slot.
    return false;
}
bool inTable(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }
} // namespace

ResidentLook ResidentLook::read(const Json& looks, const std::string& file, const std::string& entry) {
    ResidentLook look;
    fromJson(looks, look, file, entry);
    return look;
}

// Gathers every problem instead of stopping at the first, each line opening with `who` so that
// reports on several residents can be told apart.
std::vector<std::string> ResidentLook::problems(const std::string& who) const {
    std::vector<std::string> out;
    const Inventory* inv = Inventory::instance();
    const CharacterCreatorScript* t = CharacterCreatorScript::create;
    auto item = [&](const std::string& key, Slot slot, const char* what) {
        // An empty key means nothing is worn there and is no problem. Without a catalogue, every
        // non-empty key is reported.
        if (key.empty()) return;
        const InventoryItem* found = inv ? inv->item(inv->idOfKey(key)) : nullptr;
        if (!found || !found->equipable || !fitsSlot(*found->equipable, slot))
            out.push_back(fmt::format("{}: {} '{}' is not a worn item of that kind", who, what, key));
    };
    // Hair is required here, although dressAuthored copes with an empty name by leaving the head
    // bare.
    if (hair.empty() || !Assets::exists(hair)) out.push_back(fmt::format("{}: hair model '{}' is missing", who, hair));
    item(shirt, Slot::Shirt, "shirt");
    item(pants, Slot::Pants, "trousers");
    item(shoes, Slot::Shoes, "shoes");
    item(hat, Slot::Hat, "hat");
    item(faceItem, Slot::Face, "face item");
    // The three face checks are skipped when there is no creator. With a table of 10 entries, 0 to
    // 9 pass and 10 is reported.
    if (t && !inTable(eyes, t->allEyeTypes.size())) out.push_back(fmt::format("{}: no eye style {}", who, eyes));
    if (t && !inTable(mouth, t->mouthTypes.size())) out.push_back(fmt::format("{}: no mouth {}", who, mouth));
    if (t && !inTable(nose, t->noseMeshes.size())) out.push_back(fmt::format("{}: no nose {}", who, nose));
    return out;
}

} // namespace fm
