#include "items/containers/ponds/FishPondDisplay.h"

#include "engine/physics/Layers.h"

#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/display/AnimateShopAnimal.h"
#include "presentation/audio/SoundManager.h"
#include "town/signs/SignManager.h"
#include "town/signs/WritableSign.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace fm {

REGISTER_BEHAVIOUR(FishPondDisplay)

namespace {
/// A pond's fish are small beside its stones, and wander a little patch of water about their place.
constexpr float kFishLength = 0.5f;
constexpr float kPatchHalfWidth = 0.35f, kPatchHeight = 0.06f;
/// The fish manner wanders up to this height in its own space.
constexpr float kMannerHeight = 2.5f;

bool isFish(int id) {
    const Inventory* inventory = Inventory::instance();
    return id >= 0 && inventory && inventory->isRealItem(id) && inventory->item(id)->fish;
}

int readToken(std::string token) {
    token.erase(std::remove(token.begin(), token.end(), '<'), token.end());
    token.erase(std::remove(token.begin(), token.end(), '>'), token.end());
    int value = -1;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size() ? value : -1;
}
} // namespace

std::array<int, FishPondDisplay::kPlaces> FishPondDisplay::fishInText(const std::string& text) {
    std::array<int, kPlaces> ids{-1, -1, -1, -1, -1};
    std::istringstream words(text);
    std::string token;
    for (int place = 0; place < kPlaces && words >> token; ++place) {
        const int id = readToken(token);
        ids[static_cast<std::size_t>(place)] = isFish(id) ? id : -1;
    }
    return ids;
}

int FishPondDisplay::countFish(const std::string& text) {
    const auto ids = fishInText(text);
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [](int id) { return id >= 0; }));
}

int FishPondDisplay::fishInPondAt(int x, int y) { return countFish(SignManager::getSignText(x, y)); }

void FishPondDisplay::fitTo(Object& shown, const std::string& objectKey) {
    const ContainerManager* containers = ContainerManager::manage;
    if (!containers || std::find(containers->fishPondObjects.begin(), containers->fishPondObjects.end(), objectKey) ==
                           containers->fishPondObjects.end())
        return;
    // An aquarium keeps its fish like a pond but shows them behind glass, through its sign's places.
    if (const auto* sign = shown.get<WritableSign>(); sign && sign->isAnimalTank) return;
    if (!shown.get<FishPondDisplay>()) shown.add<FishPondDisplay>();
    // The pool's water, over the middle of the pond's four tiles.
    if (!shown.find("FishPond")) {
        Object* water = Scene::current().create("FishPond", &shown);
        // On the water layer, where a rod's float looks for water under it, so a cast into the pond
        // finds the pond.
        water->setLayer(Layers::byName("Water"));
        water->setLocalPosition(vec3(1, 0.25f, 1));
        auto* box = water->add<BoxCollider>();
        box->isTrigger = true;
        box->size = vec3(3, 0.5f, 3);
    }
}

void FishPondDisplay::onEnable() {
    // A view taken again from the pool stands on another pond: it reads that pond's text afresh.
    dirty_ = true;
    shownText_.clear();
    shownStatus_ = -1;
}

void FishPondDisplay::onFrame() {
    const TileObjectView* view = get<TileObjectView>();
    splashOnOpening(view);
    // The text changes only when a fish goes in or out: a look a few times a second is plenty.
    if (!view || (!dirty_ && ++sinceLook_ < kLookEvery)) return;
    sinceLook_ = 0;
    const std::string text = SignManager::getSignText(view->xPos, view->yPos);
    if (!dirty_ && text == shownText_) return;
    dirty_ = false;
    shownText_ = text;
    showText(text);
}

// Opened or shut, the pond's water splashes where it stands, for everyone near (a view just shown
// stays quiet).
void FishPondDisplay::splashOnOpening(const TileObjectView* view) {
    const WorldManager* world = WorldManager::instance();
    if (!view || !world || !WorldManager::isPositionOnMap(view->xPos, view->yPos)) return;
    const int status = world->onTileStatusMap(view->xPos, view->yPos) != 0 ? 1 : 0;
    const bool changed = shownStatus_ != -1 && shownStatus_ != status;
    shownStatus_ = status;
    SoundManager* sounds = SoundManager::Instance;
    if (changed && sounds && sounds->sounds.waterSplash)
        sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), object().position() + vec3(1, 0.3f, 1));
}

void FishPondDisplay::showText(const std::string& text) {
    const auto ids = fishInText(text);
    for (int place = 0; place < kPlaces; ++place) showFishAt(place, ids[static_cast<std::size_t>(place)]);
}

// Each fish swims the museum's fish manner in a patch of water scaled down to the pond's size.
void FishPondDisplay::showFishAt(int place, int fishId) {
    const auto slot = static_cast<std::size_t>(place);
    if (showing[slot] == fishId && (fishId < 0 || swimmers_[slot])) return;
    if (swimmers_[slot]) swimmers_[slot]->destroy();
    swimmers_[slot] = Ref<Object>();
    showing[slot] = fishId;
    Object* anchor = object().findDeep("fish" + std::to_string(place));
    const InventoryItem* item = fishId >= 0 ? Inventory::instance()->item(fishId) : nullptr;
    if (!anchor || !item || item->model.empty()) return;
    const float toWater = kPatchHeight / kMannerHeight;
    Object* water = Scene::current().create("PondWater", anchor);
    water->setLocalScale(vec3(toWater));
    Object* swimmer = Scene::current().create("PondFish", water);
    const auto model = Model::load(item->model);
    Object* fish = model->spawn(swimmer);
    const Bounds b = model->bounds();
    const vec3 extent = b.size();
    const float scale = kFishLength / std::max({extent.x, extent.z, 0.01f}) / toWater;
    fish->setLocalScale(vec3(scale));
    fish->setLocalPosition(-b.centre() * scale);
    // Fish are drawn nose to +x; the wander heads the swimmer's +z.
    fish->setLocalRotation(math::euler(0, -90, 0));
    auto* swim = swimmer->add<AnimateShopAnimal>();
    swim->setMinWaitTimeFish();
    swim->walkDistance = vec2(kPatchHalfWidth / toWater);
    swim->speed = 0.6f;
    const vec3 at = anchor->position();
    swim->seed(math::roundHalfEven(at.x * 97 + at.z * 13) + place);
    swim->resetStartingPosAndRandomisePos(0.6f);
    swimmers_[slot] = Ref<Object>(water);
}

} // namespace fm
