/*
 * Shows the food shop's special as a model on a shelf and lets the player read a sign about it.
 * The display is brought up to date at start, on enabling and at each change event, and it
 * remembers what it last showed so that repeated calls do not rebuild the model.
 */
#include "trade/foodshop/TuckshopSpecialBoard.h"

#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "residents/signs/ReadableSign.h"
#include "trade/foodshop/TuckshopManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(TuckshopSpecialBoard)

namespace {
/// The special is drawn this wide on the shelf, whatever the dish's own size.
constexpr float shownSize = 0.7f;
} // namespace

void TuckshopSpecialBoard::onStart() {
    if (TuckshopManager* shop = TuckshopManager::manage)
        shop->changeSpecialItemBoard.subscribe(this, [this] { setNewSpecial(); });
    setNewSpecial();
}

void TuckshopSpecialBoard::onEnable() {
    MuseumReadable::onEnable();
    setNewSpecial();
}

void TuckshopSpecialBoard::read() {
    const TuckshopManager* shop = TuckshopManager::manage;
    const Inventory* catalogue = Inventory::instance();
    const int special = shop ? shop->specialItemId.get() : -1;
    const bool on = catalogue && catalogue->item(special);
    ConversationObject* convo = ConversationAssets::get(on ? signConvo : emptyConvo);
    if (!convo) return;
    // Set before the sign is read, so the text names the current special.
    if (on) convo->targetOpenings.talkingAboutItem = special;
    ReadableSign::readSign(convo);
}

std::string TuckshopSpecialBoard::promptText() const { return TransLoaderHalper::ToTrans("Read"); }

void TuckshopSpecialBoard::setNewSpecial() {
    const TuckshopManager* shop = TuckshopManager::manage;
    const Inventory* catalogue = Inventory::instance();
    const int special = shop ? shop->specialItemId.get() : -1;
    const InventoryItem* item = catalogue ? catalogue->item(special) : nullptr;
    // An unchanged special is skipped if its model is up or it has no item. Otherwise the work
    // goes on, so a model that failed to load is tried again.
    if (special == showing_ && (shown_ || !item)) return;
    if (shown_) shown_->destroy();
    shown_ = {};
    showing_ = special;
    if (!item || item->model.empty()) return;
    const auto model = Model::load(item->model);
    if (!model) return;
    Object* dish = model->spawn(shelf ? shelf.get() : &object());
    const vec3 size = model->bounds().size();
    // The longest side sets the scale: 1.4 wide gives 0.7 / 1.4 = 0.5. The 0.01 floor prevents
    // division by zero.
    const float scale = shownSize / std::max({size.x, size.y, size.z, 0.01f});
    dish->setLocalScale(vec3(scale));
    // Centres the model, then lifts it by half its scaled height so its underside rests at the
    // parent's origin.
    dish->setLocalPosition(-model->bounds().centre() * scale + vec3(0, 0.5f * size.y * scale, 0));
    shown_ = dish;
}

} // namespace fm
