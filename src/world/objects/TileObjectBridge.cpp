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
    for (int i = 0; i < 2; ++i) ends_.push_back(spawnPiece(end, object(), i == 0 ? "startBank" : "farBank", false));
    for (int i = 0; i < kLongest - 2; ++i) decks_.push_back(spawnPiece(deck, object(), "deck", true));
}

void TileObjectBridge::setUpBridge(int newLength) {
    length = std::clamp(newLength, 2, kLongest);
    if (ends_.size() < 2) return;
    ends_[0]->setLocalPosition({xDif, 0, 0});
    ends_[0]->setLocalEulerAngles({0, 0, 0});
    ends_[0]->setActive(true);
    // The far bank piece faces back the way the bridge came.
    ends_[1]->setLocalPosition({xDif, 0, 2.0f - 2.0f * length});
    ends_[1]->setLocalEulerAngles({0, 180, 0});
    ends_[1]->setActive(true);
    for (std::size_t i = 0; i < decks_.size(); ++i) {
        const bool shown = static_cast<int>(i) < length - 2;
        decks_[i]->setActive(shown);
        if (shown) decks_[i]->setLocalPosition({xDif, kDeckRise, -2.0f - 2.0f * static_cast<float>(i)});
    }
}

REGISTER_BEHAVIOUR(TileObjectBridge)

} // namespace fm
