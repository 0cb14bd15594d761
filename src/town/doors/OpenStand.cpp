#include "town/doors/OpenStand.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NavMeshSourceTag.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <vector>

namespace fm {
namespace {

struct PlacedStand {
    ivec2 tile;
    std::string templateName;
    Ref<OpenStand> stand;
};

std::vector<PlacedStand>& placed() {
    static std::vector<PlacedStand> list;
    return list;
}

/// How often a stand looks whether its building still stands, in seconds.
constexpr float kCheckEvery = 1.0f;

/// The tallest shape a walker steps up onto, above the ground it stands on.
constexpr float kHighestStep = 1.35f;

/// The name a building view's own footprint block is given (TileObjectView::addSolid).
constexpr const char* kFootprintBlock = "solid";

mat4 shapeFrame(const StandShape& s) {
    return glm::translate(mat4(1), s.position) * glm::mat4_cast(math::euler(0, s.yaw, 0));
}

} // namespace

const OpenStand* OpenStand::standTemplate(const std::string& templateName) {
    if (templateName.empty()) return nullptr;
    const Object* source = Scene::current().findTemplate(templateName);
    return source ? source->get<OpenStand>() : nullptr;
}

void OpenStand::fitShapes(Object& shown, const OpenStand& stand) {
    // The block over the whole footprint would keep everyone off the stage and away from the well.
    for (int i = shown.childCount() - 1; i >= 0; --i)
        if (Object* child = shown.child(i); child && child->name == kFootprintBlock) {
            // The view is being made this frame: its block is put away rather than destroyed.
            child->setActive(false);
            child->name = "footprintBlockPutAway";
        }
    Object* shapes = Scene::current().create("standShapes", &shown);
    const int ground = Layers::byName("Tiles");
    for (const StandShape& s : stand.solids) {
        Object* solid = Scene::current().create("standSolid", shapes);
        // What is low enough to step up onto (the stage) is stood on and climbed like the ground; what
        // stands taller (posts, rails, the well's ring) is in the way as any building is, and lets a
        // dart fly on past as the building's block did.
        if (s.position.y + s.size.y / 2 <= kHighestStep) solid->setLayer(ground);
        solid->setLocalPosition(s.position);
        solid->setLocalRotation(math::euler(0, s.yaw, 0));
        solid->add<BoxCollider>()->size = s.size;
    }
}

OpenStand* OpenStand::standFor(int xPos, int yPos, const std::string& templateName) {
    auto& list = placed();
    std::erase_if(list, [](const PlacedStand& p) { return !p.stand; });
    for (PlacedStand& p : list) {
        if (p.tile != ivec2(xPos, yPos)) continue;
        if (p.templateName == templateName) return p.stand.get();
        p.stand->object().destroy();
        p.stand = {};
    }
    std::erase_if(list, [](const PlacedStand& p) { return !p.stand; });
    const Object* source = Scene::current().findTemplate(templateName);
    if (!source || !source->get<OpenStand>()) {
        log::error("OpenStand: no stand template '{}'", templateName);
        return nullptr;
    }
    Object* made = Scene::current().instantiate(*source, vec3(0), quat(1, 0, 0, 0));
    auto* stand = made->get<OpenStand>();
    stand->tile = ivec2(xPos, yPos);
    stand->placeOverBuilding();
    list.push_back({ivec2(xPos, yPos), templateName, stand});
    return stand;
}

void OpenStand::onCreate() {
    // The raised floors residents walk on, as surfaces for the host's navigation mesh; never drawn.
    MeshBuilder b;
    for (const StandShape& s : walkOn) {
        Object* floor = Scene::current().create("standFloor", &object());
        b.bevelBox(shapeFrame(s) * glm::translate(mat4(1), vec3(0, -0.05f, 0)), vec3(s.size.x, 0.1f, s.size.z), 0,
                   ShapeStyle{});
        auto* renderer = floor->add<MeshRenderer>();
        renderer->mesh = b.finish("standFloor");
        renderer->setEnabled(false);
        floor->add<NavMeshSourceTag>();
    }
}

// The stand stands where its building's view stands: the first tile's corner at the ground, turned
// with the building (as the view is, a multi-tile thing shifted so it keeps its footprint).
void OpenStand::placeOverBuilding() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y)) return;
    buildingId_ = world->onTileMap(tile.x, tile.y);
    const TileObjectSettings* rules = world->settingsOf(buildingId_);
    const int turn = std::clamp(world->rotationMap(tile.x, tile.y), 1, 4);
    vec3 at(2.0f * tile.x, static_cast<float>(world->heightMap(tile.x, tile.y)), 2.0f * tile.y);
    if (rules && rules->isMultiTileObject) {
        const float along = 2.0f * rules->xSize - 2.0f, across = 2.0f * rules->ySize - 2.0f;
        at += turn == 2   ? vec3(0, 0, along)
              : turn == 3 ? vec3(along, 0, across)
              : turn == 4 ? vec3(across, 0, 0)
                          : vec3(0);
    }
    object().setPositionAndRotation(at, math::euler(0, 90.0f * static_cast<float>(turn - 1), 0));
}

void OpenStand::onFrame() {
    checkIn_ -= Time::delta();
    if (checkIn_ > 0) return;
    checkIn_ = kCheckEvery;
    // A stand outlives no building: moved or cleared away, its place in town goes with it.
    // Away in the mine or on the visiting island the grids are another level's.
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && (clock->underGround.get() || clock->offIsland.get())) return;
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty() || !WorldManager::isPositionOnMap(tile.x, tile.y)) return;
    if (world->onTileMap(tile.x, tile.y) != buildingId_) object().destroy();
}

REGISTER_BEHAVIOUR(OpenStand)

} // namespace fm
