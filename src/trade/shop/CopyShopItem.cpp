#include "trade/shop/CopyShopItem.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/SeeThrough.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "trade/shop/ShopBuyDrop.h"

#include <vector>

namespace fm {

namespace {
/// The copy stands a little smaller than the stall's dummy, as a reflection farther off would.
constexpr float kCopyScale = 0.7f;
} // namespace

void CopyShopItem::onCreate() {
    reflection = object().findDeep("Reflection");
    if (glassModel.empty()) return;
    Object* pane = Model::load(glassModel)->spawn(&object());
    pane->name = "Glass";
    glass_ = seeThroughMaterial("mirrorGlass", {0.86f, 0.95f, 1.0f, 0.22f});
    std::vector<MeshRenderer*> renderers;
    pane->getAllInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->setAllMaterials(glass_);
}

void CopyShopItem::changeMesh(int itemId) {
    disable();
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    if (!item || !reflection) return;
    // The reflection of a dummy facing the shopper shows its back: the copy faces the other way.
    Object* shown = spawnDressedDummy(reflection.get(), *item, object().layer());
    shown->setLocalPosition(vec3(0));
    shown->setLocalEulerAngles({0, 0, 0});
    shown->setLocalScale(vec3(kCopyScale));
    copy_ = shown;
}

void CopyShopItem::disable() {
    if (copy_) copy_->destroy();
    copy_ = {};
}

REGISTER_BEHAVIOUR(CopyShopItem)

} // namespace fm
