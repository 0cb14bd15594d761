#include "world/objects/TileObjectView.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailBoxShowsMail.h"

#include "animals/traps/TrapActivate.h"
#include "engine/assets/Assets.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/containers/ponds/FishPondDisplay.h"
#include "time/SeasonTileObjectVariation.h"
#include "time/clock/ShowTimeClock.h"
#include "time/light/NightLights.h"
#include "town/airport/ActivateTeleporter.h"
#include "town/arrival/BalloonFlyAway.h"
#include "town/doors/LoadBuildingInsides.h"
#include "town/doors/OpenThunderboxDoor.h"
#include "town/exterior/PlayerHouseExterior.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/signs/WritableSign.h"
#include "town/special/SetSpecialTownObject.h"
#include "town/special/ShowTownName.h"
#include "townlife/wishes/WishingWell.h"
#include "vehicles/VehicleRamp.h"
#include "world/changers/ItemDepositAndChanger.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineControls.h"
#include "world/objects/FurnitureStatus.h"
#include "world/objects/LineConnectToTransforms.h"
#include "world/objects/LoopSoundOnTileObject.h"
#include "world/objects/MatchMaterialOfTileType.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/ParticlePositions.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/SwingingSeat.h"
#include "world/objects/TileObjectBridge.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/WobbleWhenTouched.h"
#include "world/sprinklers/SprinklerTile.h"
#include "world/terrain/Chunk.h"

#include <cmath>

#include <map>
#include <vector>

namespace fm {
namespace {

struct Pools {
    std::map<int, std::vector<Ref<TileObjectView>>> free;
    std::map<int, std::shared_ptr<const Model>> models;
    std::map<int, bool> looked;
    std::map<int, std::shared_ptr<Material>> beachLooks;
};
Pools& pools() {
    static Pools all;
    return all;
}

// A row's own model (data/objects/models/), a shared one (data/models/), or a stand-in by material.
std::string modelAddress(const TileObjectSettings& rules) {
    for (const std::string& address : {"objects/models/" + rules.model + ".json", "models/" + rules.model + ".json"})
        if (!rules.model.empty() && Assets::exists(address)) return address;
    if (rules.isWood || rules.isHardWood) return rules.height > 2 ? "models/tree_round.json" : "models/sprout.json";
    if (rules.isStone || rules.isHardStone) return "models/rock.json";
    if (rules.isGrass) return "models/grass_tuft.json";
    if (rules.isSmallPlant) return "models/bush.json";
    return {};
}

// A tall wooden thing is a tree (or a palm, a root tree): its trunk is in the way, not its crown.
bool isTree(const TileObjectSettings& rules) { return (rules.isWood || rules.isHardWood) && rules.height >= 3.5f; }

} // namespace

std::shared_ptr<const Model> TileObjectView::modelOf(const TileObjectSettings& rules) {
    auto& p = pools();
    if (p.looked[rules.tileObjectId]) return p.models[rules.tileObjectId];
    p.looked[rules.tileObjectId] = true;
    const std::string address = rules.inert ? std::string() : modelAddress(rules);
    if (!address.empty()) p.models[rules.tileObjectId] = Model::load(address);
    return p.models[rules.tileObjectId];
}

TileObjectView* TileObjectView::take(int id) {
    const auto* world = WorldManager::instance();
    const auto* rules = world ? world->settingsOf(id) : nullptr;
    if (!rules) return nullptr;
    auto& free = pools().free[id];
    while (!free.empty()) {
        Ref<TileObjectView> view = free.back();
        free.pop_back();
        if (!view) continue;
        view->object().setActive(true);
        return view.get();
    }
    return build(*rules, true);
}

TileObjectView* TileObjectView::makeUnpooled(int id) {
    const auto* world = WorldManager::instance();
    const auto* rules = world ? world->settingsOf(id) : nullptr;
    // A ghost, a picture on a trolley or a thing on a table stands on no tile of its own: no box.
    return rules ? build(*rules, false) : nullptr;
}

TileObjectView* TileObjectView::build(const TileObjectSettings& row, bool solid) {
    const TileObjectSettings* rules = &row;
    const int id = row.tileObjectId;
    Object* shown = nullptr;
    if (!rules->stageModels.empty() && !rules->inert) {
        shown = spawnStages(*rules);
    } else if (const auto model = modelOf(*rules)) {
        // A gate whose leaf is a part of its own swings it: its parts become objects to turn.
        const bool swings = rules->hasOnOff && model->partIndex("leaf") >= 0;
        // So does a look that follows the status with parts of its own (a chest's lid).
        const bool looks = (rules->hasChest || rules->hasStatusLook) && ShowObjectOnStatusChange::wantsParts(*model);
        const bool seats = rules->hasFurniture && FurnitureStatus::wantsParts(*model);
        // A swing's seat hangs from a part of its own that sways.
        const bool sways = rules->hasFurniture && SwingingSeat::wantsParts(*model);
        const bool writes = rules->parts.isWritableSign && WritableSign::wantsParts(*model);
        // A one-person hut swings its door on a part of its own.
        const bool privy = OpenThunderboxDoor::wantsParts(*model);
        // A clock's hands turn on parts of their own.
        const bool ticks = ShowTimeClock::wantsParts(*model);
        // A pond's fish swim about places of their own.
        const bool pond = rules->hasChest && model->partIndex("fish0") >= 0;
        // The mailbox's flag and the bulletin board's lamp show or hide parts of their own.
        const bool flags =
            rules->key == MailBoxShowsMail::tileObjectKey || rules->key == BulletinBoardShowNewMessage::tileObjectKey;
        shown = model->spawn(nullptr, swings || looks || seats || sways || writes || ticks || pond || flags || privy);
        if (ticks) ShowTimeClock::fitTo(*shown);
        if (writes) WritableSign::fitTo(*shown);
        if (privy) OpenThunderboxDoor::fitTo(*shown);
        if (looks) {
            auto* look = shown->add<ShowObjectOnStatusChange>();
            look->fitTo(*shown, rules->hasChest);
            if (rules->parts.fillCapacity > 0) look->fullSizeAtNumber = rules->parts.fillCapacity;
        }
        if (seats || sways) shown->add<FurnitureStatus>()->fitTo(*shown);
        if (sways) shown->add<SwingingSeat>()->fitTo(*shown);
    } else if (rules->hasBridge && !rules->inert) {
        shown = Scene::current().create(rules->key); // the deck pieces are the whole look
    } else if (rules->hasHouseDisplay && rules->houseDisplay.drawnExterior && !rules->inert) {
        shown = Scene::current().create(rules->key); // the house draws itself from its exterior record
    }
    if (!shown) return nullptr;
    shown->name = rules->key;
    if (rules->connect.any()) shown->add<TileObjectConnect>()->buildPieces(*rules);
    if (rules->hasBridge) shown->add<TileObjectBridge>()->buildPieces(*rules);
    if (rules->lamp.any()) LightTurnsOnAtNight::fitLamp(*shown, rules->lamp);
    MatchMaterialOfTileType* groundMatch = rules->matchGroundMaterial ? shown->add<MatchMaterialOfTileType>() : nullptr;
    if (rules->hasChanger) shown->add<ItemDepositAndChanger>();
    if (rules->hasSprinkler) shown->add<SprinklerTile>();
    if (rules->hasOnOff) {
        auto* onOff = shown->add<OnOffTile>();
        onOff->isGate = rules->isGate;
        onOff->leaf = shown->findDeep("leaf");
        if (rules->onOff.needsKey()) onOff->padlock = shown->findDeep("padlock");
        // A leaf that swings shut bars the tile while it is shut: a walker is stopped on the tile before
        // it, where the gate is the tile ahead and answers the interact key.
        if (solid && onOff->leaf) onOff->shut = addSolid(*shown, {2.0f, std::max(rules->height, 1.0f), 1.7f}, vec3(0));
    }
    SeasonTileObjectVariation::fitTo(*shown, *rules);
    // Small things stop costing draws when far away; trees and landmarks stay until they are tiny.
    auto* detail = shown->add<DetailGroup>();
    detail->cullBelow = rules->height < 1.5f ? 0.025f : 0.01f;
    detail->collectChildren();
    auto* view = shown->add<TileObjectView>();
    view->tileObjectId = id;
    view->health = rules->fullHealth;
    if (const auto model = modelOf(*rules)) {
        if (rules->parts.particlePoints) ParticlePositions::fitTo(*shown, *view, *model);
        for (const LineRules& line : rules->parts.lines) LineConnectToTransforms::fitTo(*shown, *model, line);
    }
    if (rules->parts.loopSound.any()) playLoopSoundOnTileObject::fitTo(*shown, rules->parts.loopSound);
    if (rules->parts.wobbleWhenTouched)
        WobbleWhenTouched::fitTo(*shown, *view, rules->height, rules->parts.wobbleSound, rules->parts.wobbleParticles);
    if (groundMatch) {
        groundMatch->myTileObject = view;
        groundMatch->renToSwap = shown->get<MeshRenderer>();
    }
    TrapActivate::fitTo(*shown, *rules);
    MineControls::fitTo(*shown, rules->key);
    FishPondDisplay::fitTo(*shown, rules->key);
    BalloonFlyAway::fitTo(*shown, rules->key);
    VehicleRamp::fitTo(*shown, *rules);
    ActivateTeleporter::fitTo(*shown, rules->key);
    SetSpecialTownObject::fitTo(*shown, *view, rules->key);
    MailBoxShowsMail::fitTo(*shown, rules->key);
    BulletinBoardShowNewMessage::fitTo(*shown, rules->key);
    ShowTownName::fitTo(*shown, rules->key, rules->height);
    SetLightToWishColour::fitTo(*shown, rules->key);
    // A thing of several tiles stands from its first tile over its whole footprint, as the view is laid.
    const vec3 footprintMiddle =
        rules->isMultiTileObject ? vec3(static_cast<float>(rules->xSize - 1), 0, static_cast<float>(rules->ySize - 1))
                                 : vec3(0);
    if (const vec3 size = solidSize(*rules);
        solid && size != vec3(0) && !(shown->get<OnOffTile>() && shown->get<OnOffTile>()->leaf))
        addSolid(*shown, size, footprintMiddle);
    if (rules->tileObjectLoadInside.any()) LoadBuildingInsides::fitTo(*shown, rules->tileObjectLoadInside);
    if (rules->hasHouseDisplay) {
        if (rules->houseDisplay.drawnExterior) PlayerHouseExterior::fitTo(*shown);
        DisplayPlayerHouseTiles::fitTo(*shown, rules->houseDisplay.xSize, rules->houseDisplay.ySize,
                                       rules->houseDisplay.houseLevel, rules->houseDisplay.isPlayerHouse);
    }
    return view;
}

vec3 TileObjectView::solidSize(const TileObjectSettings& rules) {
    // Fences carry their own posts and rails and gates their leaf; bridges are walked on; the lifts and
    // the airship's mast and deck are stood in or arrived at.
    if (rules.inert || rules.isFence || rules.hasBridge || rules.isGate || MineControls::standsIn(rules.key))
        return vec3(0);
    if (rules.walkable && !isTree(rules)) return vec3(0);
    // A trunk fallen across three tiles, a wind pump on four: the whole footprint is in the way, less a
    // narrow way round its corners.
    if (rules.isMultiTileObject)
        return {2.0f * static_cast<float>(rules.xSize) - 0.3f, std::max(rules.height, 0.5f),
                2.0f * static_cast<float>(rules.ySize) - 0.3f};
    if (isTree(rules)) return {0.9f, rules.height, 0.9f};
    // Walls of stone (the mine's, a den's, a ruin's) meet their neighbours without a gap; a rock, a
    // machine, a chest or a piece of furniture leaves a narrow way round its corners, as its model does.
    const bool wall = (rules.isStone || rules.isHardStone) && rules.height >= 2;
    const float width = wall ? 2.0f : 1.7f;
    return {width, std::max(rules.height, 0.5f), width};
}

Object* TileObjectView::addSolid(Object& shown, vec3 size, vec3 offset) {
    Object* solid = Scene::current().create("solid", &shown);
    solid->setLocalPosition(offset + vec3(0, size.y / 2, 0));
    solid->add<BoxCollider>()->size = size;
    return solid;
}

// A thing with a model per stage is an empty root holding one child per stage, of which the tile's
// stage alone is shown.
Object* TileObjectView::spawnStages(const TileObjectSettings& rules) {
    Object* root = Scene::current().create(rules.key);
    for (std::size_t i = 0; i < rules.stageModels.size(); ++i) {
        std::string address;
        for (const std::string& a :
             {"objects/models/" + rules.stageModels[i] + ".json", "models/" + rules.stageModels[i] + ".json"})
            if (address.empty() && Assets::exists(a)) address = a;
        Object* stage = address.empty() ? Scene::current().create("stage", root) : Model::load(address)->spawn(root);
        stage->name = "stage" + std::to_string(i);
        stage->setActive(i + 1 == rules.stageModels.size());
    }
    return root;
}

void TileObjectView::setStage(int status) {
    const auto* rules = WorldManager::instance() ? WorldManager::instance()->settingsOf(tileObjectId) : nullptr;
    if (!rules || rules->stageModels.empty()) return;
    showingStage = TileObjectGrowthStages::stageShown(status, static_cast<int>(rules->stageModels.size()));
    for (int i = 0; i < object().childCount(); ++i) {
        Object* child = object().child(i);
        if (child && child->name.rfind("stage", 0) == 0)
            child->setActive(child->name == "stage" + std::to_string(showingStage));
    }
}

void TileObjectView::giveBack(TileObjectView* view) {
    if (!view) return;
    const auto* world = WorldManager::instance();
    const auto* rules = world ? world->settingsOf(view->tileObjectId) : nullptr;
    view->health = rules ? rules->fullHealth : 100;
    view->object().setActive(false);
    pools().free[view->tileObjectId].emplace_back(view);
}

void TileObjectView::clearPools() {
    pools() = {};
    MatchMaterialOfTileType::forgetLooks();
}

float TileObjectView::stageScale(const TileObjectSettings& rules, int stage) {
    if (rules.growthStages < 2) return 1;
    const float grown = static_cast<float>(std::clamp(stage, 0, rules.growthStages - 1) + 1) / rules.growthStages;
    return 0.35f + 0.65f * grown;
}

void TileObjectView::setXAndY(int x, int y) {
    const auto& world = *WorldManager::instance();
    xPos = x;
    yPos = y;
    const auto* rules = world.settingsOf(tileObjectId);
    if (!rules) return;
    object().setPosition({2.0f * x, static_cast<float>(world.heightMap(x, y)), 2.0f * y});
    object().setLocalScale(vec3(1));
    if (rules->getRotationFromMap || rules->isMultiTileObject)
        setMapRotation(x, y, *rules);
    else if (rules->hasRandomRotation)
        getRandomRot(x, y, *rules);
    if (rules->hasOnOff && rules->onOff.alignsWithWall) alignWithWall(x, y, *rules);
    matchBiome(*rules);
    if (!rules->stageModels.empty())
        setStage(world.onTileStatusMap(x, y));
    else if (rules->growthStages > 1)
        object().setLocalScale(object().localScale() * stageScale(*rules, world.onTileStatusMap(x, y)));
    if (auto* season = object().get<SeasonTileObjectVariation>()) season->recheck();
    restRotation_ = object().localRotation();
    restScale_ = object().localScale();
    if (auto* connect = object().get<TileObjectConnect>()) {
        connect->myTileObject = this;
        connect->connectToTiles(x, y);
    }
    if (auto* bridge = object().get<TileObjectBridge>()) bridge->setUpBridge(world.onTileStatusMap(x, y));
    if (auto* changer = object().get<ItemDepositAndChanger>()) changer->mapUpdatePos(x, y, nullptr);
    if (auto* sprinkler = object().get<SprinklerTile>()) sprinkler->setTile(x, y);
    if (auto* onOff = object().get<OnOffTile>()) onOff->setOnOff(x, y, false);
    if (auto* look = object().get<ShowObjectOnStatusChange>()) look->showGameObject(x, y);
    if (auto* furniture = object().get<FurnitureStatus>()) furniture->updateOnTileStatus(x, y);
    if (auto* sign = object().get<WritableSign>()) sign->updateSignText(x, y);
    ShowObjectOnTop::bindOutdoors(*this, x, y);
    if (auto* house = object().get<DisplayPlayerHouseTiles>()) house->setInteriorPosAndRotation(x, y);
    if (auto* inside = object().get<LoadBuildingInsides>()) inside->checkForInterior(x, y);
}

// Objects with a beach look take it on sand and give it up elsewhere; the look is kept between showings.
void TileObjectView::matchBiome(const TileObjectSettings& rules) {
    if (rules.beachTint.empty()) return;
    const auto& world = *WorldManager::instance();
    const ivec2 tile = WorldManager::tileOf(object().position());
    if (!WorldManager::isPositionOnMap(tile.x, tile.y)) return;
    const bool onSand = world.tileTypeMap(tile.x, tile.y) == 3;
    if (onSand != showingNormal) return;
    auto* renderer = get<MeshRenderer>();
    const auto model = modelOf(rules);
    if (!renderer || !model) return;
    if (onSand) {
        auto& beach = pools().beachLooks[rules.tileObjectId];
        if (!beach) {
            beach = model->material->instance();
            const vec3 tint = hexColour(rules.beachTint);
            beach->setMainColour({std::pow(tint.x, 2.2f), std::pow(tint.y, 2.2f), std::pow(tint.z, 2.2f), 1});
        }
        renderer->setAllMaterials(beach);
    } else {
        renderer->setAllMaterials(model->material);
    }
    showingNormal = !onSand;
}

void TileObjectView::getRandomRot(int x, int y, const TileObjectSettings& rules) {
    // A generator of its own, seeded from the tile: a view being shown must not disturb the global one,
    // which a level being built over several frames is still drawing from.
    RandomSource random(math::wrapAdd(math::wrapAdd(math::wrapMul(x, y), x), -y));
    const float yaw = random.range(0.0f, 360.0f);
    object().setLocalRotation(math::euler(0, yaw, 0));
    if (rules.hasRandomScale) {
        const float scale = random.range(0.75f, 1.1f);
        object().setLocalScale(vec3(scale));
    }
}

void TileObjectView::setMapRotation(int x, int y, const TileObjectSettings& rules) {
    const int turn = WorldManager::instance()->rotationMap(x, y);
    if (turn < 1 || turn > 4) return;
    object().setLocalRotation(math::euler(0, 90.0f * static_cast<float>(turn - 1), 0));
    if (!rules.isMultiTileObject) return;
    const float along = 2.0f * rules.xSize - 2.0f, across = 2.0f * rules.ySize - 2.0f;
    const vec3 shift = turn == 2   ? vec3(0, 0, along)
                       : turn == 3 ? vec3(along, 0, across)
                       : turn == 4 ? vec3(across, 0, 0)
                                   : vec3(0);
    object().setPosition(object().position() + shift);
}

void TileObjectView::alignWithWall(int x, int y, const TileObjectSettings& rules) {
    const auto& world = *WorldManager::instance();
    // A wall piece is anything not walked through; the next gate of a double gate counts as wall too.
    const auto solid = [&](int tx, int ty) {
        if (!WorldManager::isPositionOnMap(tx, ty)) return 0;
        const int id = world.onTileMap(tx, ty);
        const TileObjectSettings* there = world.settingsOf(id);
        return id == rules.tileObjectId || (there && !there->walkable) ? 1 : 0;
    };
    const int alongX = solid(x - 1, y) + solid(x + 1, y), alongY = solid(x, y - 1) + solid(x, y + 1);
    if (alongX == alongY) return;
    // The leaf spans the model's x: unturned it closes a wall along x, a quarter turn one along y.
    object().setLocalRotation(math::euler(0, alongY > alongX ? 90.0f : 0.0f, 0));
}

REGISTER_BEHAVIOUR(TileObjectView)

} // namespace fm
