#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "player/movement/Ladder.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <string>

namespace fm {
namespace {

std::shared_ptr<const Model> pieceModel(const std::string& key) {
    for (const std::string& address : {"objects/models/" + key + ".json", "models/" + key + ".json"})
        if (Assets::exists(address)) return Model::load(address);
    log::warn("objects: connect piece '{}' has no model", key);
    return nullptr;
}

void addFenceCollider(Object& on, vec3 centre, vec3 size) {
    Object* solid = Scene::current().create("solid", &on);
    solid->setLocalPosition(centre);
    solid->add<BoxCollider>()->size = size;
}

} // namespace

// The steps stack one height unit apart; the climbable box stands where the rails are, against the
// face of the step in front (+z before the tile's rotation turns the view).
void TileObjectConnect::buildLadder(const ConnectRules& c) {
    auto* ladder = object().add<Ladder>();
    if (const auto model = pieceModel(c.ladderPiece))
        for (int i = 0; i < std::max(c.ladderSegments, 1); ++i) {
            Object* step = model->spawn(&object());
            step->name = "step" + std::to_string(i);
            step->setLocalPosition({0, static_cast<float>(i), 0});
            ladder->ladderLevels.emplace_back(step);
        }
    Object* climb = Scene::current().create("climb", &object());
    climb->tag = "Ladder";
    climb->setLocalPosition({0, 1.5f, 0.8f});
    climb->add<BoxCollider>()->size = {0.95f, 1, 0.3f};
    ladder->ladderCollider = climb;
    IsLadder = ladder;
    ladder->SetToLevel(3);
}

// The authored piece reaches toward x - 1; the other three are the same piece turned to face their side.
// They are stored in the order up, left, right, down, the order the rotation re-deals them in.
void TileObjectConnect::buildPieces(const TileObjectSettings& rules) {
    const ConnectRules& c = rules.connect;
    matchHeight = c.matchHeight;
    connectToNeighbours = c.connectToNeighbours;
    inverted = c.inverted;
    specialWhenNoNeighbour = c.specialWhenNoNeighbour;
    waterConnect = c.waterConnect;
    isFence = rules.isFence;
    canConnectTo.clear();
    for (const std::string& key : c.canConnectTo) {
        const int id = ObjectTables::objectId(key);
        if (id < 0)
            log::warn("objects: '{}' joins unknown object '{}'", rules.key, key);
        else
            canConnectTo.push_back(id);
    }
    heighTrans = &object();
    if (!c.ladderPiece.empty()) {
        buildLadder(c);
        return;
    }
    // The rules arrive after the part was enabled: a height-matching part joins the shared event now.
    if (matchHeight && object().activeInHierarchy()) onEnable();
    const auto model = pieceModel(c.piece);
    if (!model) return;
    constexpr float yaws[4] = {90, 0, 180, -90}; // up (+z), left (-x), right (+x), down (-z)
    constexpr const char* names[4] = {"up", "left", "right", "down"};
    for (int i = 0; i < 4; ++i) {
        Object* piece = model->spawn(&object());
        piece->name = names[i];
        piece->setLocalPosition(vec3(0));
        piece->setLocalEulerAngles({0, yaws[i], 0});
        piece->setActive(false);
        if (rules.isFence && !rules.walkable) addFenceCollider(*piece, {-0.5f, 0.55f, 0}, {1.0f, 1.1f, 0.2f});
        connections[static_cast<std::size_t>(i)] = piece;
    }
    // A fence stops a walker; its post and each shown rail are solid.
    if (rules.isFence && !rules.walkable) addFenceCollider(object(), {0, 0.6f, 0}, {0.35f, 1.2f, 0.35f});
    upConnect = connections[0];
    leftConnect = connections[1];
    rightConnect = connections[2];
    downConnect = connections[3];
    if (!c.allConnectPiece.empty())
        if (const auto all = pieceModel(c.allConnectPiece)) {
            showInsteadOfAllConnect = all->spawn(&object());
            showInsteadOfAllConnect->name = "allJoined";
            showInsteadOfAllConnect->setActive(false);
        }
}

} // namespace fm
