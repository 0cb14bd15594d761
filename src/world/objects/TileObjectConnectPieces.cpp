#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectConnect.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {
namespace {

std::shared_ptr<const Model> pieceModel(const std::string& key) {
    for (const std::string& address : {"objects/models/" + key + ".json", "models/" + key + ".json"})
        if (Assets::exists(address)) return Model::load(address);
    log::warn("objects: connect piece '{}' has no model", key);
    return nullptr;
}

} // namespace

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
        connections[static_cast<std::size_t>(i)] = piece;
    }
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
