// The floor of an animal house: a thin walkable plank surface with a sleeping spot on it.
#include "animals/farm/FarmAnimalHouseFloor.h"

#include "engine/math/Maths.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NavMeshSourceTag.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fm {
namespace {

constexpr float kThick = 0.12f;
/// How far the walked sheet reaches past the planks onto the ground round the house.
constexpr float kOverlap = 0.3f;

} // namespace

int FarmAnimalHouseFloor::navArea() const {
    if (checkIfBridge()) return navarea::path;
    if (smallAnimalsOnly) return navarea::smallAnimalsOnly;
    if (mediumAnimalsOnly) return navarea::mediumAnimalsOnly;
    return navarea::ground;
}

void FarmAnimalHouseFloor::setBridge(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!isBridge || !world || !WorldManager::isPositionOnMap(x, y)) return;
    // A walkway is laid from its house's own bridge pieces, once.
    if (!isBridge->bridgeStart)
        if (const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y))) isBridge->buildPieces(*rules);
    isBridge->setUpBridge(world->onTileStatusMap(x, y));
}

std::string FarmAnimalHouseFloor::sourceName(int x, int y) {
    return "animalFloor " + std::to_string(x) + "," + std::to_string(y);
}

vec3 FarmAnimalHouseFloor::sleepPosition() const {
    return sleepingSpot ? sleepingSpot->position() : object().position();
}

void FarmAnimalHouseFloor::onCreate() {
    const vec3 colour = hexColour(floorColour);
    const ShapeStyle style{vec4(colour * 0.8f, 1), vec4(colour, 1), 0, 0, false};
    MeshBuilder shape;
    shape.bevelBox(glm::translate(mat4(1), middle + vec3(0, 0.03f - kThick / 2, 0)), vec3(size.x, kThick, size.y),
                   0.03f, style);
    Object* planks = Scene::current().create("Planks", &object());
    auto* drawn = planks->add<MeshRenderer>();
    drawn->mesh = shape.finish("animalHouseFloor");
    drawn->castShadows = false;
    // The walked surface is one flat sheet, a little wider than the planks so it overlaps the ground
    // round the house: a box's upright sides would read as a wall all round it.
    const float hx = size.x / 2 + kOverlap, hz = size.y / 2 + kOverlap, y = middle.y;
    shape.polygon(
        {middle + vec3(-hx, y, -hz), middle + vec3(-hx, y, hz), middle + vec3(hx, y, hz), middle + vec3(hx, y, -hz)},
        style, 0, 1);
    Object* surface = Scene::current().create("Surface", &object());
    auto* walked = surface->add<MeshRenderer>();
    walked->mesh = shape.finish("animalHouseWalk");
    walked->setEnabled(false);
    surface->add<NavMeshSourceTag>()->m = Ref<MeshRenderer>(walked);
    if (!sleepingSpot) {
        Object* spot = Scene::current().create("SleepingSpot", &object());
        spot->setLocalPosition(sleepAt);
        sleepingSpot = Ref<Object>(spot);
    }
}

REGISTER_BEHAVIOUR(FarmAnimalHouseFloor)

} // namespace fm
