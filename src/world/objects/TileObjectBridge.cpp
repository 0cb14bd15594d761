#include "world/objects/TileObjectBridge.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <string>

namespace fm {
namespace {

constexpr int kLongest = 15;

std::shared_ptr<const Model> pieceModel(const std::string& key) {
    for (const std::string& address : {"objects/models/" + key + ".json", "models/" + key + ".json"})
        if (!key.empty() && Assets::exists(address)) return Model::load(address);
    log::warn("objects: bridge piece '{}' has no model", key);
    return nullptr;
}

/// A tile of deck to stand on. Over the water it stands a little proud of the banks, clear of the
/// water's surface, so a walker crossing keeps dry feet.
void addFloor(Object& piece, float top) {
    Object* floor = Scene::current().create("floor", &piece);
    floor->setLocalPosition({0, top - 0.15f, 0});
    floor->add<BoxCollider>()->size = {2.0f, 0.3f, 2.0f};
}

constexpr float kBankTop = 0.02f, kDeckRise = 0.1f, kDeckTop = 0.22f;

Object* spawnPiece(const std::shared_ptr<const Model>& model, Object& parent, const char* name, bool deck) {
    Object* piece = model ? model->spawn(&parent) : Scene::current().create(name, &parent);
    piece->name = name;
    addFloor(*piece, deck ? kDeckTop - kDeckRise : kBankTop);
    piece->setActive(false);
    return piece;
}

} // namespace

void TileObjectBridge::buildPieces(const TileObjectSettings& rules) {
    xDif = rules.bridge.xDif;
    const auto end = pieceModel(rules.bridge.endPiece);
    const auto deck = pieceModel(rules.bridge.deckPiece);
    const auto second = rules.bridge.secondPiece.empty() ? deck : pieceModel(rules.bridge.secondPiece);
    bridgeStart = spawnPiece(end, object(), "bridgeStart", false);
    bridge2nd = spawnPiece(second, object(), "bridge2nd", true);
    bridge2ndEnd = spawnPiece(second, object(), "bridge2ndEnd", true);
    bridgeEnd = spawnPiece(end, object(), "bridgeEnd", false);
    for (int i = 0; i < kLongest - 4; ++i) bridgeMiddle.push_back(spawnPiece(deck, object(), "bridgeMiddle", true));
    // The near end keeps its places; the far end faces back the way the bridge came.
    bridgeStart->setLocalPosition({xDif, 0, 0});
    bridge2nd->setLocalPosition({xDif, kDeckRise, -2});
    bridgeEnd->setLocalEulerAngles({0, 180, 0});
    bridge2ndEnd->setLocalEulerAngles({0, 180, 0});
}

void TileObjectBridge::setUpBridge(int newLength) {
    length = std::clamp(newLength, 2, kLongest);
    if (!bridgeStart) return;
    const float far = -2.0f * static_cast<float>(length);
    bridgeStart->setActive(true);
    bridgeEnd->setLocalPosition({xDif, 0, 2 + far});
    bridgeEnd->setActive(true);
    bridge2ndEnd->setLocalPosition({xDif, kDeckRise, 4 + far});
    // The second rows stand on tiles of their own between the banks: a bridge of three tiles has room
    // for one, and one of two has none.
    bridge2nd->setActive(length >= 3);
    bridge2ndEnd->setActive(length >= 4);
    for (std::size_t i = 0; i < bridgeMiddle.size(); ++i) {
        const bool shown = static_cast<int>(i) < length - 4;
        bridgeMiddle[i]->setActive(shown);
        if (shown) bridgeMiddle[i]->setLocalPosition({xDif, kDeckRise, -4.0f - 2.0f * static_cast<float>(i)});
    }
}

REGISTER_BEHAVIOUR(TileObjectBridge)

} // namespace fm
