#include "town/doors/BuildingInterior.h"
#include "town/doors/InteriorWorkTable.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NavMeshSourceTag.h"
#include "town/doors/EntryExit.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {
namespace {

constexpr float kFloorThick = 0.4f, kSill = 0.7f;

ShapeStyle tone(const std::string& hex, float shadeBelow) {
    const vec3 c = hexColour(hex);
    return ShapeStyle{vec4(c * shadeBelow, 1), vec4(c, 1), 0, 0, false};
}

MeshRenderer* addSurface(Object& parent, const char* name, const std::shared_ptr<Mesh>& mesh) {
    Object* part = Scene::current().create(name, &parent);
    auto* renderer = part->add<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->castShadows = false;
    return renderer;
}

void addSolid(Object& parent, vec3 centre, vec3 size) {
    Object* solid = Scene::current().create("roomSurface", &parent);
    solid->setLocalPosition(centre);
    solid->add<BoxCollider>()->size = size;
}

/// A furniture model by name, from the island's object models or the general ones.
std::string modelAddress(const std::string& name) {
    for (const std::string& a : {"objects/models/" + name + ".json", "models/" + name + ".json"})
        if (Assets::exists(a)) return a;
    return {};
}

} // namespace

EntryExit* BuildingInterior::insideDoor() const { return insideDoor_ ? insideDoor_->get<EntryExit>() : nullptr; }

void BuildingInterior::onCreate() {
    width = std::clamp(width, 6.0f, 40.0f);
    depth = std::clamp(depth, 6.0f, 40.0f);
    Object* room = Scene::current().create("Room", &object());
    room_ = room;
    buildShell();
    buildFurnishings();
    buildWayOut();
    room->setActive(false);
}

// The room spans x in -width/2 .. width/2 and z in 0 .. depth, the door in the middle of the front.
void BuildingInterior::buildShell() {
    Object& room = *room_;
    const float w = width, d = depth, h = kWallHeight, t = kWallThick;
    MeshBuilder floorShape;
    floorShape.bevelBox(glm::translate(mat4(1), vec3(0, -kFloorThick / 2, d / 2)), vec3(w, kFloorThick, d), 0.05f,
                        tone(floorColour, 0.8f));
    MeshRenderer* floor = addSurface(room, "floor", floorShape.finish("buildingFloor"));
    // The floor is walked by residents whether or not anyone looks: its solid and its navigation
    // surface stay on the root, which is always there.
    addSolid(object(), vec3(0, -kFloorThick / 2, d / 2), vec3(w + 2 * t, kFloorThick, d + 2 * t));
    Object* walkable = Scene::current().create("walkable", &object());
    walkable->add<NavMeshSourceTag>()->m = floor;

    const float side = (w - kDoorWidth) / 2;
    const std::pair<vec3, vec3> walls[] = {{vec3(0, h / 2, d + t / 2), vec3(w + 2 * t, h, t)},
                                           {vec3(-w / 2 - t / 2, h / 2, d / 2), vec3(t, h, d)},
                                           {vec3(w / 2 + t / 2, h / 2, d / 2), vec3(t, h, d)},
                                           {vec3(-w / 2 + side / 2, h / 2, -t / 2), vec3(side, h, t)},
                                           {vec3(w / 2 - side / 2, h / 2, -t / 2), vec3(side, h, t)}};
    MeshBuilder wallShape;
    for (std::size_t i = 0; i < std::size(walls); ++i) {
        const auto& [at, size] = walls[i];
        addSolid(object(), at, size);
        // The front wall, on the camera's side, is drawn as a low sill so the room can be seen.
        if (i >= 3)
            wallShape.bevelBox(glm::translate(mat4(1), vec3(at.x, kSill / 2, at.z)), vec3(size.x, kSill, size.z), 0.04f,
                               tone(wallColour, 0.85f));
        else
            wallShape.bevelBox(glm::translate(mat4(1), at), size, 0.04f, tone(wallColour, 0.85f));
    }
    addSurface(room, "walls", wallShape.finish("buildingWalls"));

    // Skirting along the walls and a doormat at the way out give the room edges to read by.
    MeshBuilder trim;
    const ShapeStyle wood = tone(trimColour, 0.75f);
    trim.bevelBox(glm::translate(mat4(1), vec3(0, 0.15f, d - 0.06f)), vec3(w, 0.3f, 0.12f), 0.03f, wood);
    trim.bevelBox(glm::translate(mat4(1), vec3(-w / 2 + 0.06f, 0.15f, d / 2)), vec3(0.12f, 0.3f, d), 0.03f, wood);
    trim.bevelBox(glm::translate(mat4(1), vec3(w / 2 - 0.06f, 0.15f, d / 2)), vec3(0.12f, 0.3f, d), 0.03f, wood);
    trim.bevelBox(glm::translate(mat4(1), vec3(0, 0.03f, 0.6f)), vec3(1.6f, 0.06f, 0.9f), 0.03f, tone("e8654f", 0.9f));
    addSurface(room, "trim", trim.finish("buildingTrim"));

    // A warm lamp under the ceiling lights the room whatever the hour outside.
    Object* lamp = Scene::current().create("RoomLight", &room);
    lamp->setLocalPosition(vec3(0, h - 0.5f, d / 2));
    auto* light = lamp->add<Light>();
    light->kind = LightKind::Point;
    light->colour = lightColour;
    light->intensity = 1.8f;
    light->range = std::max(w, d) * 0.9f;
    light->shadows = false;
}

void BuildingInterior::buildFurnishings() {
    Object& room = *room_;
    if (!blocks.empty()) {
        MeshBuilder shapes;
        for (const InteriorBlock& block : blocks) {
            const vec3 size = glm::clamp(block.size, vec3(0.05f), vec3(40));
            const vec3 centre = block.position + vec3(0, size.y / 2, 0);
            shapes.bevelBox(glm::translate(mat4(1), centre), size, std::min(0.06f, size.y / 4),
                            tone(block.colour, 0.8f));
            if (block.solid) addSolid(object(), centre, size);
        }
        addSurface(room, "furnishings", shapes.finish("buildingFurnishings"));
    }
    for (const InteriorPiece& piece : pieces) {
        const std::string address = modelAddress(piece.model);
        if (address.empty()) {
            log::error("BuildingInterior {}: no model '{}'", object().name, piece.model);
            continue;
        }
        Object* made = Model::load(address)->spawn(&room);
        made->setLocalPosition(piece.position);
        made->setLocalRotation(math::euler(0, piece.yaw, 0));
        made->setLocalScale(vec3(std::clamp(piece.scale, 0.1f, 4.0f)));
        if (!piece.workTable.empty()) made->add<InteriorWorkTable>()->tableObject = piece.workTable;
    }
}

void BuildingInterior::buildWayOut() {
    // The way out: a door in the gap of the front wall, facing into the room; walking back into it
    // carries the player out. Its pair outside is set when the building is shown.
    Object* inside = Scene::current().create("InsideDoor", room_.get());
    inside->setLocalPosition(vec3(0, 1.0f, -0.6f));
    auto* trigger = inside->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = vec3(kDoorWidth, 2.0f, 0.6f);
    auto* exit = inside->add<EntryExit>();
    exit->isEntry = false;
    exit->interiorToTurnOnOrOff = room_;
    exit->myMusic = music;
    exit->noMusic = noMusic;
    insideDoor_ = inside;
}

REGISTER_BEHAVIOUR(BuildingInterior)

} // namespace fm
