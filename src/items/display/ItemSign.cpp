#include "items/display/ItemSign.h"

#include "engine/math/Maths.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(ItemSign)

void ItemSign::updateStatus(int newStatus) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && newStatus >= 0 ? catalogue->item(newStatus) : nullptr;
    const int shown = item ? newStatus : -1;
    if (shown == showing_ && (shown < 0 || picture_)) return;
    if (picture_) picture_->destroy();
    picture_ = nullptr;
    showing_ = shown;
    if (!item || item->model.empty() || !itemRenderer) return;
    const auto model = Model::load(item->model);
    if (!model) return;
    Object* picture = model->spawn(itemRenderer.get());
    // Laid on the board's face like a painted picture, leaning back with it, and sized to fit it
    // whatever the item's own size.
    const Bounds b = model->bounds();
    const vec3 size = b.size();
    const float widest = std::max({size.x, size.y, 0.01f});
    const float scale = kPictureSize / widest;
    const quat lean = math::euler(kBoardLean, 0, 0);
    picture->setLocalScale(vec3(scale));
    picture->setLocalRotation(lean);
    // Its back against the board: the middle of the model moved out along the face by half its depth.
    const vec3 middle = b.centre() * scale - vec3(0, 0, -0.5f * size.z * scale);
    picture->setLocalPosition(-(lean * middle));
    picture_ = picture;
}

} // namespace fm
