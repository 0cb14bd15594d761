/*
 * Holds a wheelbarrow's stack of ground layers and shows it as a coloured, scaled load. insertDirt
 * and removeDirt change the synced top layer and count; the hooks on these values then recolour
 * the load, play sound and dust, and resize it. Both hooks rely on the order of the two writes,
 * since the count's hook reads the top layer.
 */
#include "vehicles/Wheelbarrow.h"

#include "engine/net/Network.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {

namespace {
/// The ground dust burst of the effects table, thrown up as a layer goes in or out.
constexpr int kGroundDust = 4;
constexpr int kDustAmount = 15;

// Null for an unknown id or when there is no world yet, so it also serves as the validity test for
// a layer.
const TileTypes* groundType(int id) {
    const WorldManager* world = WorldManager::instance();
    return world && world->validGroundId(id) ? &world->tileTypes[static_cast<std::size_t>(id)] : nullptr;
}
} // namespace

bool Wheelbarrow::insertDirt(int layerId) {
    if (full() || layers() < 0 || !groundType(layerId)) return false;
    // The top is named before the count grows, so the count's hook plays the new layer's sound.
    topDirtId = layerId;
    // The old count is the index of the new layer: with two layers in, it goes to index 2 and the
    // count becomes 3.
    layerIds[static_cast<std::size_t>(layers())] = layerId;
    totalDirt = layers() + 1;
    return true;
}

bool Wheelbarrow::removeDirt() {
    // A count above maxLayers is refused, as it would lead to an index beyond the stack.
    if (empty() || layers() > maxLayers) return false;
    // The count drops while the layer going out is still the top, whose sound the hook plays.
    totalDirt = layers() - 1;
    // From three layers the count is now 2 and the top is index 1. After the last layer goes, the
    // index is held at 0, so topDirtId still names the layer just removed while the count says
    // empty.
    topDirtId = layerIds[static_cast<std::size_t>(std::max(0, layers() - 1))];
    return true;
}

bool Wheelbarrow::isHoldingAShovel(const InventoryItem& itemToCheck) const {
    return std::find(shovelsToUse.begin(), shovelsToUse.end(), itemToCheck.key) != shovelsToUse.end();
}

// Height runs from 0 when empty to 1 when full, and counts outside that range are clamped. Width
// jumps from 0.7 to 1 once the barrow is half full.
vec3 Wheelbarrow::loadScale(int layers) {
    const float height = static_cast<float>(std::clamp(layers, 0, maxLayers)) / maxLayers;
    const float width = height < 0.5f ? 0.7f : 1.0f;
    return {width, height, width};
}

void Wheelbarrow::onStartClient() {
    // Sets colour and size directly instead of through changeDirtTotal, so a client that starts
    // with a loaded barrow hears no sound and sees no dust.
    changeTopDirt(-1, topDirtId.get());
    refreshLoad();
}

void Wheelbarrow::changeTopDirt(const std::int32_t&, const std::int32_t& now) {
    const TileTypes* ground = groundType(now);
    if (!ground || !dirtFillUp) return;
    std::vector<MeshRenderer*> renderers;
    dirtFillUp->getAllInChildren(renderers, true);
    if (renderers.empty()) return;
    // One material is made on first use and shared by the load's renderers, so later changes need
    // just one colour write.
    if (!loadMat_) {
        Material* first = renderers.front()->materialFor(0);
        loadMat_ = first ? first->instance() : std::make_shared<Material>();
        for (MeshRenderer* renderer : renderers) renderer->setAllMaterials(loadMat_);
    }
    loadMat_->setMainColour(vec4(srgbToLinear(hexColour(ground->colour)), 1));
}

void Wheelbarrow::changeDirtTotal(const std::int32_t& old, const std::int32_t& now) {
    if (groundType(topDirtId.get())) {
        // A count going from 2 to 3 plays the sound for a layer in, from 3 to 2 the one for a
        // layer out.
        if (SoundManager* sounds = SoundManager::Instance)
            sounds->playASoundAtPoint(sounds->find(old < now ? "barrowLayerIn" : "barrowLayerOut"),
                                      object().position());
        ParticleManager* parts = ParticleManager::manage;
        if (parts && kGroundDust < static_cast<int>(parts->allParts.size())) {
            const vec3 at = dirtFillUp ? dirtFillUp->position() : object().position();
            parts->emitParticleAtPosition(parts->allParts[kGroundDust], at + vec3(0, 0.3f, 0), kDustAmount);
        }
    }
    refreshLoad();
}

void Wheelbarrow::refreshLoad() {
    if (!dirtFillUp) return;
    const int count = totalDirt.get();
    // An empty barrow hides the load instead of scaling it flat.
    dirtFillUp->setActive(count > 0);
    if (count > 0) dirtFillUp->setLocalScale(loadScale(count));
}

REGISTER_BEHAVIOUR(Wheelbarrow)

} // namespace fm
