// The catalogue window: building the side's buttons from the collected items, the kind tabs and the
// availability toggle, the info side with its turning picture, and ordering for tomorrow's post.
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Format.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/SoundManager.h"
#include "townlife/mail/MailManager.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/buttons/InvButton.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fm {

// Lists one side's collected items as buttons, shows a turning picture of the chosen one and
// orders it by letter. openCatalogue fills `listed` and ties button i to entry i; the tabs and the
// toggle afterwards only switch those buttons on and off. showItemInfo sets the chosen item and
// puts a copy of it on a separate stage, which onFrame turns and redraws while the window is open.
// orderItem works on that same chosen item. Closing destroys the copy but keeps the buttons and
// the stage for the next opening.
CatalogueManager* CatalogueManager::manage = nullptr;

namespace {

constexpr const char* kOrderSound = "sounds/order_stamp.json";
constexpr int kPreviewSize = 320;
/// The preview's stage stands far below the island, out of every other camera's reach, on a layer only
/// its own camera draws.
constexpr int kPreviewLayer = 29;
constexpr vec3 kPreviewStagePos{0, -4000, 0};
// Used both for the camera and for working out how far back it stands, so the framing follows when
// this changes.
constexpr float kPreviewFov = 30;
/// The copy's turn when the preview starts: its front a little to the side, so it reads as solid.
constexpr float kPreviewFacing = 160;

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

// Gives null without an Inventory or for an id it does not count as a real item, so callers test
// the result unless an earlier check has already proved the item exists.
const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->isRealItem(id) ? pockets->item(id) : nullptr;
}

const TileObjectSettings* placedRules(const InventoryItem& item) {
    const WorldManager* world = WorldManager::instance();
    return world && !item.placeable.empty() ? world->settingsOf(ObjectTables::objectId(item.placeable)) : nullptr;
}

void show(const Ref<Object>& part, bool shown) {
    if (part) part->setActive(shown);
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string priceText(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (item && item->isUniqueItem) return tr("Unavailable");
    return "<sprite=11> " + format::grouped(CatalogueManager::priceOf(itemId));
}

int walletNow() {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->wallet : 0;
}

} // namespace

int CatalogueManager::priceOf(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return 0;
    // A value of 101 gives 252.5 and so a price of 252. The label, the order button and the charge
    // all use this function, which keeps them in agreement.
    return static_cast<int>(static_cast<float>(item->value) * 2.5f);
}

bool CatalogueManager::belongsTo(EntryType side, int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return false;
    if (side == EntryType::Furniture) return item->isFurniture;
    return item->equipable && item->equipable->cloths;
}

bool CatalogueManager::passesFilter(EntryType side, int filter, int itemId) {
    const InventoryItem* item = itemOf(itemId);
    // belongsTo must pass before the clothing branch below, since it is what guarantees that
    // `equipable` is set there.
    if (!item || !belongsTo(side, itemId)) return false;
    if (filter == 0) return true;
    if (side == EntryType::Clothing) {
        const Equipable& e = *item->equipable;
        switch (filter) {
        case 1:
            return e.hat;
        case 2:
            return e.face;
        case 3:
            // A garment flagged as both shirt and dress is listed under dresses alone.
            return e.shirt && !e.dress;
        case 4:
            return e.dress;
        case 5:
            return e.pants;
        case 6:
            return e.shoes;
        default:
            return true;
        }
    }
    // Furniture is sorted by the rules of the object it becomes when placed. A piece without such
    // rules shows under filter 0 but under none of the tabs 1 to 4. A piece can match several
    // tabs, such as a chest that also has furniture rules.
    const TileObjectSettings* rules = placedRules(*item);
    switch (filter) {
    case 1:
        return rules && rules->hasFurniture && !rules->furniture.isSeat;
    case 2:
        return rules && rules->hasFurniture && rules->furniture.isSeat;
    case 3:
        return rules && rules->hasChest;
    case 4:
        return rules && rules->canBePlacedOnTopOfFurniture;
    default:
        return true;
    }
}

void CatalogueManager::onCreate() { manage = this; }

void CatalogueManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

void CatalogueManager::onStart() {
    wireButtons();
    show(window, false);
    show(orderCompleteWindow, false);
    // This is the template that openCatalogue copies for each entry, so it stays hidden itself.
    if (catalogueButton) catalogueButton->setActive(false);
    setText(unavailableButtonText, "<sprite=17> " + tr("Show Available Only"));
}

void CatalogueManager::wireButtons() {
    const auto bind = [this](Object* at, std::function<void()> action) {
        if (auto* button = at ? at->get<InvButton>() : nullptr) button->onButtonPress.subscribe(this, action);
    };
    if (window) {
        bind(window->find("Card/Close"), [this] { closeCatalogue(); });
        bind(orderButton.get(), [this] { orderItem(); });
        bind(showUnavailableButton.get(), [this] { PressHideUnavailableButton(); });
    }
    // Both sides are searched for the same seven tab names; bind ignores those a side does not
    // have.
    for (int t = 0; t < 7; ++t) {
        if (orderClothesButtons)
            bind(orderClothesButtons->find(fmt::format("Tab{}", t)), [this, t] { sortCatalogueByClothType(t); });
        if (orderFurnitureButtons)
            bind(orderFurnitureButtons->find(fmt::format("Tab{}", t)), [this, t] { sortCatalogueByFurnitureType(t); });
    }
}

// --- Opening and the list

void CatalogueManager::openCatalogue(EntryType filterType) {
    // Each opening starts on the unfiltered tab with no item chosen, while the availability toggle
    // keeps its last setting.
    currentFilterType = 0;
    showingType = filterType;
    show(orderCompleteWindow, false);
    show(infoScreen, false);
    showingItemId = -1;
    catalogueOpen = true;
    show(window, true);
    show(orderFurnitureButtons, filterType == EntryType::Furniture);
    show(orderClothesButtons, filterType == EntryType::Clothing);
    listed.clear();
    for (int id = 0; id < static_cast<int>(collectedItem.size()); ++id)
        if (collectedItem[static_cast<std::size_t>(id)] && belongsTo(filterType, id)) listed.push_back(id);
    // Sorted by the translated name, so the order follows the player's language; equal names stay
    // in id order. itemOf cannot give null here, because belongsTo let only known items into the
    // list.
    std::stable_sort(listed.begin(), listed.end(), [](int a, int b) {
        return TransLoaderHalper::ToTrans(itemOf(a)->getInvItemName()) <
               TransLoaderHalper::ToTrans(itemOf(b)->getInvItemName());
    });
    // The buttons are kept between openings: only what the list has grown by is made.
    Object* container = buttonContainer.get();
    // With 12 buttons kept and 15 items listed, three more are made.
    while (catalogueButton && container && buttons_.size() < listed.size()) {
        Object* made = Scene::current().instantiate(*catalogueButton, container);
        made->name = fmt::format("Entry {}", buttons_.size());
        // The button remembers its position and not an item id, because at the next opening the
        // same button may stand for another item. The id is looked up in `listed` at the moment of
        // the press.
        const std::size_t index = buttons_.size();
        if (auto* button = made->get<InvButton>())
            button->onButtonPress.subscribe(this, [this, index] {
                if (index < listed.size()) showItemInfo(listed[index]);
            });
        buttons_.emplace_back(made);
    }
    // Buttons past the end of the list keep their old contents; applyFilter hides them.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (Object* b = buttons_[i].get()) {
            if (i < listed.size()) setUpButton(*b, listed[i]);
            b->setSiblingIndex(static_cast<int>(i));
        }
    previewYaw = 0;
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    applyFilter();
}

void CatalogueManager::setUpButton(Object& button, int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (Object* name = button.find("Name"))
        if (auto* text = name->get<Text>()) text->text = item ? tr(item->getInvItemName()) : std::string();
    if (Object* price = button.find("Price"))
        if (auto* text = price->get<Text>()) text->text = priceText(itemId);
    if (Object* icon = button.find("Icon"))
        if (auto* image = icon->get<UiImage>()) ItemIcons::show(*image, itemId);
}

bool CatalogueManager::isShown(int itemId) const {
    if (!passesFilter(showingType, currentFilterType, itemId)) return false;
    // itemOf is safe to dereference because passesFilter has already refused unknown items.
    return !itemOf(itemId)->isUniqueItem || showingUnavailable;
}

void CatalogueManager::applyFilter() {
    // Hiding leaves `listed` and the button order alone, so the pairing by index holds under every
    // tab.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (Object* b = buttons_[i].get()) b->setActive(i < listed.size() && isShown(listed[i]));
}

std::vector<int> CatalogueManager::shownItems() const {
    std::vector<int> out;
    for (int itemId : listed)
        if (isShown(itemId)) out.push_back(itemId);
    return out;
}

void CatalogueManager::PressHideUnavailableButton() {
    showingUnavailable = !showingUnavailable;
    setText(unavailableButtonText, (showingUnavailable ? "<sprite=16> " : "<sprite=17> ") + tr("Show Available Only"));
    applyFilter();
}

void CatalogueManager::sortCatalogueByClothType(int type) {
    if (type < 0 || type > 6) return;
    currentFilterType = type;
    applyFilter();
}

void CatalogueManager::sortCatalogueByFurnitureType(int type) {
    if (type < 0 || type > 4) return;
    currentFilterType = type;
    applyFilter();
}

// --- The info side

void CatalogueManager::showItemInfo(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return;
    // onFrame sees this and starts the new item from its facing angle instead of carrying on the
    // last item's turn.
    resetPreviewRot = true;
    previewYaw = 0;
    showingItemId = itemId;
    setText(itemTitleText, tr(item->getInvItemName()));
    setText(itemPrice, priceText(itemId));
    // Hidden and shown again, so the card replays its opening.
    show(infoScreen, false);
    show(infoScreen, true);
    // Hidden for an item that cannot be ordered or afforded; orderItem repeats both tests, as the
    // wallet may have changed by then.
    show(orderButton, !item->isUniqueItem && walletNow() >= priceOf(itemId));
    makePreviewCopy(*item);
    // Makes the next onFrame draw the new copy at once rather than wait out the last interval.
    redrawIn_ = 0;
}

void CatalogueManager::onFrame() {
    if (!catalogueOpen) return;
    if (resetPreviewRot) {
        previewYaw = 0;
        resetPreviewRot = false;
    }
    // At 5 degrees a second a full turn takes 72 seconds; the remainder keeps the angle from
    // growing without end.
    previewYaw = std::fmod(previewYaw + previewTurnSpeed * Time::delta(), 360.0f);
    // The picture is drawn again every other frame: the turn reads smooth at half the cost.
    redrawIn_ -= Time::delta();
    if (redrawIn_ <= 0) {
        redrawIn_ = 1.0f / 30;
        drawPreview();
    }
}

void CatalogueManager::buildPreviewStage() {
    // Built on first use and then kept, so later items only replace the copy on the turntable.
    if (previewStage_) return;
    Scene& scene = Scene::current();
    Object* stage = scene.create("CataloguePreview");
    stage->setPosition(kPreviewStagePos);
    previewTurntable_ = scene.create("Turntable", stage);
    Object* eye = scene.create("PreviewCamera", stage);
    auto* camera = eye->add<Camera>();
    camera->fieldOfView = kPreviewFov;
    // The mask has only the preview layer's bit, so whatever is put on the stage must be given
    // that layer or it will not be drawn.
    camera->cullingMask = 1u << kPreviewLayer;
    camera->clearToSky = false;
    // Cleared to zero alpha, which leaves the picture transparent around the copy.
    camera->clearColour = {0, 0, 0, 0};
    camera->postEffects = false;
    camera->studioLight = true;
    camera->onDemand = true;
    previewTarget_ = std::make_shared<RenderTarget>(kPreviewSize, kPreviewSize);
    camera->target = previewTarget_;
    stage->setLayer(kPreviewLayer, true);
    previewStage_ = stage;
    previewEye_ = eye;
}

void CatalogueManager::makePreviewCopy(const InventoryItem& item) {
    buildPreviewStage();
    // The old copy goes before the checks below, so an item that cannot be shown does not leave
    // its predecessor on the turntable.
    if (previewObject) {
        previewObject->setActive(false);
        previewObject->destroy();
        previewObject.reset(nullptr);
    }
    Object* table = previewTurntable_.get();
    const Equipable* worn = item.equipable && item.equipable->cloths ? &*item.equipable : nullptr;
    // A garment needs no model of its own here since the dummy wears it, but anything else does.
    if (!table || (!worn && item.model.empty())) return;
    // drawPreview leaves the table turned. It is set straight before measuring, because the bounds
    // come in world space and are moved into the table's space by subtracting its position alone.
    table->setLocalRotation(quat(1, 0, 0, 0));
    // Clothes are shown worn by a dummy; furniture as itself.
    Object* copy = worn ? spawnDressedDummy(table, item, kPreviewLayer) : Model::load(item.model)->spawn(table);
    copy->name = "PreviewCopy";
    copy->setLayer(kPreviewLayer, true);
    previewObject = copy;

    // Framed on what is for sale: the whole piece of furniture, a dress or shirt on the form's body,
    // trousers on its legs, shoes at its feet.
    std::vector<MeshRenderer*> looks;
    copy->getAllInChildren(looks);
    Bounds box;
    for (const MeshRenderer* look : looks) box.add(look->worldBounds());
    // With nothing to measure, the focus and distance keep their former values.
    if (box.empty()) return;
    const vec3 origin = table->position();
    box.min -= origin;
    box.max -= origin;
    // The copy turns about the middle of its footprint.
    copy->setLocalPosition(-vec3(box.centre().x, 0, box.centre().z));
    const float height = box.size().y;
    float low = 0, high = 1;
    // Picks the slice of the dressed dummy to frame, as fractions of its height; hats and face
    // wear, like furniture, keep the whole. For a box from 0 to 1.8, a shirt frames 0.54 to 1.8
    // and the focus lands at 1.17, while shoes frame only up to about 0.4.
    if (worn && !worn->hat && !worn->face) {
        if (worn->shoes)
            high = 0.22f;
        else if (worn->pants)
            high = 0.6f;
        else if (!worn->dress)
            low = 0.3f;
    }
    const float bottom = box.min.y + height * low, top = box.min.y + height * high;
    previewFocus_ = vec3(0, (bottom + top) * 0.5f, 0);
    const vec3 extent(box.size().x, top - bottom, box.size().z);
    // Half the diagonal is the radius of a sphere around the framed part, so the distance suits it
    // at every angle of the turn. The floor of 0.05 keeps the camera from sitting on top of a tiny
    // or flat copy.
    const float radius = std::max(glm::length(extent) * 0.5f, 0.05f);
    // A sphere just fits the view at radius / sin(half the field of view), and 2% is added as a
    // margin. At 30 degrees that is about 3.94 radii, so a radius of 0.5 puts the camera about
    // 1.97 away.
    previewDistance_ = radius / std::sin(glm::radians(kPreviewFov * 0.5f)) * 1.02f;
}

void CatalogueManager::drawPreview() {
    if (!preview || !previewObject || !previewEye_ || !previewTurntable_ || !Renderer::ready()) return;
    auto* camera = previewEye_->get<Camera>();
    if (!camera) return;
    // The copy turns on its table; the camera stays, looking on from a little above for furniture and
    // nearly level for clothes.
    previewTurntable_->setLocalEulerAngles({0, kPreviewFacing - previewYaw, 0});
    const float pitch = showingType == EntryType::Furniture ? 24.0f : 10.0f;
    const quat turn = math::euler(pitch, 0, 0);
    // The backward offset is rotated by the same turn the camera takes, so the focus stays in the
    // middle of the picture. At a distance of 2 and a pitch of 24 degrees the camera stands about
    // 0.81 higher and 1.83 back.
    previewEye_->setLocalPosition(previewFocus_ + turn * vec3(0, 0, -previewDistance_));
    previewEye_->setLocalRotation(turn);
    // The clip planes scale with the distance, so small and large pieces both fit: the framed
    // sphere lies between roughly 0.75 and 1.25 distances away, well inside 0.2 to 3.
    camera->nearClip = std::max(previewDistance_ * 0.2f, 0.01f);
    camera->farClip = previewDistance_ * 3;
    Environment& env = Environment::current();
    // The environment is shared with the other cameras, so the fog is switched off for this one
    // render and then put back as it was.
    const bool fog = env.fog;
    env.fog = false;
    camera->render();
    env.fog = fog;
    preview->renderTarget = previewTarget_;
    preview->setEnabled(true);
}

// --- Ordering

void CatalogueManager::orderItem() {
    const InventoryItem* item = itemOf(showingItemId);
    Inventory* pockets = Inventory::instance();
    SoundManager* sounds = SoundManager::Instance;
    if (!item || !pockets) return;
    const int price = priceOf(showingItemId);
    // An item that cannot be ordered, or too little money, ends here with a sound and nothing
    // charged; a wallet holding exactly the price is enough.
    if (item->isUniqueItem || pockets->wallet < price) {
        if (sounds) sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
        return;
    }
    pockets->changeWallet(-price, true);
    const int sender = item->isFurniture ? furnitureSender : clothingSender;
    MailManager::sendTomorrow(Letter(sender, Letter::CatalogueOrder, showingItemId, 1));
    Audio::play(Audio::clip(kOrderSound), 0.8f);
    // Ordering again restarts the notice, so there is never more than one routine waiting to hide
    // it.
    stopRoutines("orderComplete");
    startRoutine(orderComplete(), "orderComplete");
    // Compared with the wallet after payment, so the button stays only while another of the same
    // can be paid for.
    show(orderButton, pockets->wallet >= price);
}

Routine CatalogueManager::orderComplete() {
    show(orderCompleteWindow, true);
    // Input is not read during this half second, which keeps the press that placed the order from
    // dismissing the notice straight away.
    co_await seconds(0.5f);
    // Waits with no time limit for one of the four inputs; closeCatalogue stops the routine if the
    // window closes first.
    for (;;) {
        const InputMaster* in = InputMaster::input;
        if (in && (in->Interact() || in->Use() || in->UICancel() || in->UISelect())) break;
        co_await nextFrame();
    }
    show(orderCompleteWindow, false);
}

void CatalogueManager::closeCatalogue() {
    stopRoutines("orderComplete");
    show(orderCompleteWindow, false);
    show(infoScreen, false);
    show(window, false);
    catalogueOpen = false;
    // The picture is switched off here and on again only by drawPreview after a render, so the
    // next opening does not show the last item.
    if (preview) preview->setEnabled(false);
    if (previewObject) {
        previewObject->setActive(false);
        previewObject->destroy();
        previewObject.reset(nullptr);
    }
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

REGISTER_BEHAVIOUR(CatalogueManager)

} // namespace fm
