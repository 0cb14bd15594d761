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
#include "town/doors/RoomSolids.h"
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
    addRoomSolid(object(), vec3(0, -kFloorThick / 2, d / 2), vec3(w + 2 * t, kFloorThick, d + 2 * t));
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
        // The front wall, on the camera's side, is drawn as a low sill so the room can be seen; above
        // the sill it stops feet only.
        if (i >= 3) {
            addCutAwayWall(object(), at, size, kSill);
            wallShape.bevelBox(glm::translate(mat4(1), vec3(at.x, kSill / 2, at.z)), vec3(size.x, kSill, size.z), 0.04f,
                               tone(wallColour, 0.85f));
        } else {
            addRoomSolid(object(), at, size);
            wallShape.bevelBox(glm::translate(mat4(1), at), size, 0.04f, tone(wallColour, 0.85f));
        }
    }
    addSurface(room, "walls", wallShape.finish("buildingWalls"));
    dressSurfaces(room);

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

void BuildingInterior::dressSurfaces(Object& room) {
    const float w = width, d = depth;
    constexpr float kSkin = 0.02f;
    MeshBuilder dress;
    // Boards run from the door to the back wall, every other one a shade darker; tiles chequer the
    // floor in squares of a tile's half.
    if (floorPattern == "planks") {
        constexpr float kBoard = 0.5f;
        for (int i = 0; kBoard * static_cast<float>(i) < w - 0.01f; ++i) {
            const float x = -w / 2 + kBoard * (static_cast<float>(i) + 0.5f);
            const float shade = i % 2 == 0 ? 0.9f : 1.04f;
            dress.bevelBox(glm::translate(mat4(1), vec3(x, kSkin / 2, d / 2)), vec3(kBoard - 0.04f, kSkin, d - 0.04f),
                           0.005f, tone(floorColour, 0.95f * shade));
        }
    } else if (floorPattern == "tiles") {
        constexpr float kTile = 1.0f;
        for (int i = 0; kTile * static_cast<float>(i) < w - 0.01f; ++i)
            for (int j = 0; kTile * static_cast<float>(j) < d - 0.01f; ++j) {
                if ((i + j) % 2 != 0) continue;
                const vec3 at(-w / 2 + kTile * (static_cast<float>(i) + 0.5f), kSkin / 2,
                              kTile * (static_cast<float>(j) + 0.5f));
                dress.bevelBox(glm::translate(mat4(1), at), vec3(kTile - 0.04f, kSkin, kTile - 0.04f), 0.005f,
                               tone(floorColour, 1.1f));
            }
    }
    // The back and side walls, dressed on their room side: a panelled dado under a rail in the trim's
    // colour, or paper in two tones.
    struct Face {
        vec3 centre;
        vec3 along;
        float length;
        vec3 out;
    };
    const Face faces[] = {{vec3(0, 0, d), vec3(1, 0, 0), w, vec3(0, 0, -1)},
                          {vec3(-w / 2, 0, d / 2), vec3(0, 0, 1), d, vec3(1, 0, 0)},
                          {vec3(w / 2, 0, d / 2), vec3(0, 0, 1), d, vec3(-1, 0, 0)}};
    constexpr float kDado = 1.3f, kPanel = 1.2f, kStripe = 0.5f;
    for (const Face& f : faces) {
        const vec3 skin = f.out * (kSkin / 2);
        const auto piece = [&](float at, float width, float y, float height, const std::string& hex, float shade) {
            const vec3 size = glm::abs(f.along) * width + vec3(0, height, 0) + glm::abs(f.out) * kSkin;
            dress.bevelBox(glm::translate(mat4(1), f.centre + f.along * at + vec3(0, y, 0) + skin), size, 0.005f,
                           tone(hex, shade));
        };
        if (wallPattern == "panels") {
            for (float at = -f.length / 2 + kPanel / 2; at < f.length / 2 - 0.01f; at += kPanel)
                piece(at, kPanel - 0.12f, kDado / 2, kDado - 0.2f, wallColour, 0.78f);
            piece(0, f.length - 2 * kSkin, kDado, 0.1f, trimColour, 0.9f);
        } else if (wallPattern == "stripes") {
            for (float at = -f.length / 2 + kStripe / 2; at < f.length / 2 - 0.01f; at += 2 * kStripe)
                piece(at, kStripe, kWallHeight / 2, kWallHeight - 0.02f, wallColour, 0.9f);
        }
    }
    if (dress.vertexCount() > 0) addSurface(room, "dressing", dress.finish("buildingDressing"));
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
            if (block.solid) addRoomSolid(object(), centre, size);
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
