#include "townlife/museum/MuseumDisplay.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/display/AnimateShopAnimal.h"
#include "items/display/FitModel.h"
#include "town/doors/BuildingInterior.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/museum/MuseumPieces.h"

#include <algorithm>

namespace fm {

MuseumDisplay* MuseumDisplay::display = nullptr;

REGISTER_BEHAVIOUR(MuseumDisplay)

namespace {

enum Kind { FishKind = 0, BugKind = 1, CreatureKind = 2 };

/// Creatures on show are a hand's length or so, whatever their model's own size.
constexpr float kFishSize = 0.42f, kBugSize = 0.26f, kCreatureSize = 0.34f;

std::string modelAddress(const std::string& name) {
    if (name.empty()) return {};
    for (const std::string& a : {name, "models/" + name + ".json", "objects/models/" + name + ".json"})
        if (Assets::exists(a)) return a;
    return {};
}

/// The see-through walls of a case: four panes and a water line, drawn after everything solid so the
/// creatures show through them.
void addGlass(Object& made, const ExhibitCase& c) {
    if (c.glassSize.x <= 0 || c.glassSize.y <= 0 || c.glassSize.z <= 0) return;
    const vec3 s = c.glassSize;
    const vec4 tint = parseColour(c.glassColour);
    const ShapeStyle pane{tint * vec4(0.85f, 0.85f, 0.85f, 1), tint, 0, 0, false};
    MeshBuilder glass;
    const float y = c.glassBase + s.y / 2, t = 0.02f;
    for (const float z : {-s.z / 2, s.z / 2})
        glass.bevelBox(glm::translate(mat4(1), vec3(0, y, z)), vec3(s.x, s.y, t), 0.005f, pane);
    for (const float x : {-s.x / 2, s.x / 2})
        glass.bevelBox(glm::translate(mat4(1), vec3(x, y, 0)), vec3(t, s.y, s.z), 0.005f, pane);
    Object* panes = Scene::current().create("Glass", &made);
    auto* renderer = panes->add<MeshRenderer>();
    renderer->mesh = glass.finish("museumGlass");
    renderer->castShadows = false;
    static const std::shared_ptr<Material> seeThrough = [] {
        auto m = Material::named("museumGlass");
        m->transparent = true;
        return m;
    }();
    renderer->setAllMaterials(seeThrough);
}

SeasonAndTime::WaterLocation firstWater(const SeasonAndTime& season) {
    return season.myWaterLocation.empty() ? SeasonAndTime::WaterLocation::Rivers : season.myWaterLocation.front();
}

/// Draws of a display's wander are its own, seeded by what it shows, so the halls look alike on every
/// peer and the shared generator is never touched.
std::int32_t seedFor(int kind, int index) { return 7919 * (kind + 1) + 104729 * index; }

} // namespace

void MuseumDisplay::onStart() {
    display = this;
    cases_.clear();
    buildCase(fishTankPos1, "SeaTank");
    buildCase(fishTankPos2, "RiverTank");
    buildCase(billabongPos, "StillWaterTank");
    buildCase(mangrovePos, "MangroveTank");
    buildCase(backTank, "BackBox");
    buildCase(middleTank, "MiddleBox");
    buildCase(desertTank, "DesertBox");
    stall1_ = placeSpot(shopStall1, "GiftStall1", true);
    stall2_ = placeSpot(shopStall2, "GiftStall2", true);
    if (Object* counter = placeSpot(fishAmount, "FishCounter", true)) fishCounter_ = counter->add<MuseumCounter>();
    if (Object* counter = placeSpot(bugAmount, "BugCounter", true)) bugCounter_ = counter->add<MuseumCounter>();
    if (Object* desk = placeSpot(keeperDesk, "KeeperDesk", true)) desk->add<MuseumKeeperDesk>();
    if (Object* book = placeSpot(compLogBook, "CompLogBook", true)) book->add<CompetitionLogBook>();
    paintingsOnWall.clear();
    for (std::size_t i = 0; i < frames.size() && i < 4; ++i)
        if (Object* frame = placeSpot(frames[i], "Frame", false)) {
            auto* painting = frame->add<MuseumPainting>();
            painting->paintingNo = static_cast<int>(i);
            paintingsOnWall.emplace_back(painting);
        }
    // The halls follow the collection: a donation, a guest's copy of the host's record or a load.
    collectionChanged_ = MuseumManager::onExhibitUpdate.subscribe(this, [this] { updateExhibits(); });
    updateExhibits();
}

void MuseumDisplay::onDestroy() {
    MuseumManager::onExhibitUpdate.unsubscribe(collectionChanged_);
    if (display == this) display = nullptr;
}

Object& MuseumDisplay::room() {
    BuildingInterior* interior = get<BuildingInterior>();
    Object* shown = interior ? interior->room() : nullptr;
    return shown ? *shown : object();
}

Object* MuseumDisplay::placeSpot(const MuseumSpot& spot, const char* name, bool solid) {
    const std::string address = modelAddress(spot.model);
    if (address.empty()) {
        log::error("MuseumDisplay: no model '{}' for {}", spot.model, name);
        return nullptr;
    }
    Object* made = Model::load(address)->spawn(&room());
    made->name = name;
    made->setLocalPosition(spot.position);
    made->setLocalRotation(math::euler(0, spot.yaw, 0));
    made->setLocalScale(vec3(std::clamp(spot.scale, 0.1f, 4.0f)));
    if (solid) {
        // Desks, stalls and cases stand in the way as counters do.
        const Bounds b = Model::load(address)->bounds();
        Object* block = Scene::current().create("pieceSolid", made);
        block->setLocalPosition(b.centre());
        block->add<BoxCollider>()->size = b.size();
    }
    return made;
}

void MuseumDisplay::buildCase(const ExhibitCase& c, const char* name) {
    Object* made = placeSpot(MuseumSpot{c.model, c.position, c.yaw, c.scale}, name, true);
    if (!made) return;
    addGlass(*made, c);
    Object* holder = Scene::current().create("Inside", made);
    holder->setLocalPosition(vec3(0, c.floorHeight, 0));
    Object* sign = placeSpot(MuseumSpot{"museum/exhibitSign", vec3(0), 0, 1}, "ExhibitSign", false);
    if (sign) {
        sign->setParent(made, false);
        sign->setLocalPosition(c.signOffset);
        sign->setLocalRotation(quat(1, 0, 0, 0));
        sign->setLocalScale(vec3(1.0f / std::max(c.scale, 0.1f)));
        sign->add<ExhibitSign>()->listExhibitInside = holder;
    }
    cases_.push_back({&c, holder});
}

Object* MuseumDisplay::holderOf(const ExhibitCase& c) const {
    for (const BuiltCase& built : cases_)
        if (built.authored == &c) return built.holder.get();
    return nullptr;
}

// The tanks by the waters a fish is first found in: the sea's fish in the long show tank, still water
// and mangrove fish in tanks of their own, river and lake fish in the second tank.
const ExhibitCase& MuseumDisplay::caseForFish(const InventoryItem& item) const {
    using W = SeasonAndTime::WaterLocation;
    const SeasonAndTime& season = item.fish ? item.fish->mySeason : item.underwaterCreature->mySeason;
    switch (firstWater(season)) {
    case W::NorthOcean:
    case W::SouthOcean:
    case W::ReefIsland:
        return fishTankPos1;
    case W::Billabongs:
        return billabongPos;
    case W::Mangroves:
        return mangrovePos;
    default:
        return fishTankPos2;
    }
}

const ExhibitCase& MuseumDisplay::caseForCreature(const InventoryItem& item) const { return caseForFish(item); }

// Bugs of the desert go to the sandy box whatever they do; fliers with their own wings to the tall
// middle box; every other bug to the back box.
const ExhibitCase& MuseumDisplay::caseForBug(const InventoryItem& item) const {
    const BugIdentity& bug = *item.bug;
    if (!bug.mySeason.myLandLocation.empty() &&
        bug.mySeason.myLandLocation.front() == SeasonAndTime::LandLocation::Desert)
        return desertTank;
    if (bug.insectType.find("Flying") != std::string::npos && bug.control.empty()) return middleTank;
    return backTank;
}

void MuseumDisplay::growDisplays() {
    // A record longer than the halls were first built for (a guest's copy from a newer catalogue) makes
    // room for its entries rather than leaving them unshown.
    fishOnDisplay.resize(std::max(fishOnDisplay.size(), MuseumManager::fishDonated.size()));
    bugsOnDisplay.resize(std::max(bugsOnDisplay.size(), MuseumManager::bugsDonated.size()));
    underWaterCreaturesOnDisplay.resize(
        std::max(underWaterCreaturesOnDisplay.size(), MuseumManager::underWaterCreaturesDonated.size()));
}

void MuseumDisplay::updateExhibits() {
    updatePhotoExhibits();
    growDisplays();
    refreshKind(MuseumManager::allFish, MuseumManager::fishDonated, fishOnDisplay, FishKind, fishDonated);
    refreshKind(MuseumManager::allBugs, MuseumManager::bugsDonated, bugsOnDisplay, BugKind, bugsDonated);
    refreshKind(MuseumManager::allUnderWaterCreatures, MuseumManager::underWaterCreaturesDonated,
                underWaterCreaturesOnDisplay, CreatureKind, crittersDonated);
    if (Object* stall = stall1_.get()) stall->setActive(stallShown(1));
    if (Object* stall = stall2_.get()) stall->setActive(stallShown(2));
    if (MuseumCounter* counter = fishCounter_.get()) counter->showNumber(fishDonated);
    if (MuseumCounter* counter = bugCounter_.get()) counter->showNumber(bugsDonated);
}

bool MuseumDisplay::stallShown(int stall) const {
    const int total = fishDonated + bugsDonated + crittersDonated;
    const std::size_t places = fishOnDisplay.size() + bugsOnDisplay.size() + underWaterCreaturesOnDisplay.size();
    if (stall == 1) return total > 9;
    return total > 0 && static_cast<std::size_t>(total) >= places / 2;
}

void MuseumDisplay::updatePhotoExhibits() {
    for (const Ref<MuseumPainting>& frame : paintingsOnWall)
        if (MuseumPainting* painting = frame.get()) painting->updatePainting();
}

void MuseumDisplay::refreshKind(const std::vector<int>& items, const std::vector<bool>& flags,
                                std::vector<Ref<Object>>& shown, int kind, int& count) {
    const Inventory* catalogue = Inventory::instance();
    count = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i]) continue;
        ++count;
        if (i >= items.size() || i >= shown.size() || shown[i]) continue;
        const InventoryItem* item = catalogue ? catalogue->item(items[i]) : nullptr;
        if (!item) continue;
        const ExhibitCase& c = kind == BugKind ? caseForBug(*item) : caseForFish(*item);
        shown[i] = makeDisplay(*item, c, kind, items[i]);
    }
}

Object* MuseumDisplay::makeDisplay(const InventoryItem& item, const ExhibitCase& c, int kind, int itemId) {
    Object* holder = holderOf(c);
    const std::string address = modelAddress(item.model);
    if (!holder || address.empty()) return nullptr;
    // The name tells the case's sign what it shows.
    Object* wander = Scene::current().create("Exhibit_" + std::to_string(itemId), holder);
    const auto model = Model::load(address);
    Object* shown = model->spawn(wander);
    fitModel(*shown, *model, kind == FishKind ? kFishSize : kind == BugKind ? kBugSize : kCreatureSize);
    // Fish are drawn nose to +x and the wander heads +z.
    if (kind == FishKind) shown->setLocalRotation(math::euler(0, -90, 0));
    auto* animate = wander->add<AnimateShopAnimal>();
    animate->walkDistance = c.walkSize;
    animate->seed(seedFor(kind, itemId));
    if (kind == FishKind) {
        animate->setMinWaitTimeFish();
        animate->maxHeight = 0.5f;
        animate->resetStartingPosAndRandomisePos(0.75f);
    } else {
        const float speed = kind == BugKind ? item.bug->bugBaseSpeed : item.underwaterCreature->baseSpeed;
        animate->resetStartingPosAndRandomisePos(std::clamp(speed, 0.2f, 2.0f));
    }
    return wander;
}

} // namespace fm
