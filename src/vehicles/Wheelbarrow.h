#pragma once
// Wheelbarrow: a vehicle that carries up to ten layers of ground, moved in and out with shovels. The
// host keeps the stack of layers; every peer sees the top layer's colour and the load's height through
// two shared values, which also reach a player who joins later. Layers come out last in, first out.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/net/SyncVar.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fm {

struct InventoryItem;
class Material;

class Wheelbarrow : public NetworkBehaviour {
public:
    static constexpr int maxLayers = 10;
    /// The load model, scaled by the number of layers and coloured by the top one.
    Ref<Object> dirtFillUp;
    /// Keys of the filled shovels that can be emptied into the barrow.
    std::vector<std::string> shovelsToUse;
    FIELDS(dirtFillUp, shovelsToUse)

    // --- Shared state, in bit order.
    /// The ground type of the top layer; negative shows nothing.
    SyncVar<std::int32_t> topDirtId{this, -1, &Wheelbarrow::changeTopDirt};
    /// The number of layers, 0..10.
    SyncVar<std::int32_t> totalDirt{this, 0, &Wheelbarrow::changeDirtTotal};

    /// The ground type of each layer, bottom first; the host's alone.
    std::array<std::int32_t, maxLayers> layerIds{};

    /// Host: a layer of ground `layerId` on top. False (and nothing changes) when the barrow is full
    /// or the ground is unknown: two shovels can cross in flight.
    bool insertDirt(int layerId);
    /// Host: the top layer off. False when the barrow is already empty.
    bool removeDirt();
    /// The item is one of the filled shovels this barrow takes.
    bool isHoldingAShovel(const InventoryItem& itemToCheck) const;
    int layers() const { return totalDirt.get(); }
    bool full() const { return layers() >= maxLayers; }
    bool empty() const { return layers() <= 0; }
    /// The load model's scale for a number of layers: narrow while under half full.
    static vec3 loadScale(int layers);

    void onStartClient() override;
    void changeTopDirt(const std::int32_t& old, const std::int32_t& now);
    void changeDirtTotal(const std::int32_t& old, const std::int32_t& now);

private:
    void refreshLoad();
    std::shared_ptr<Material> loadMat_;
};

} // namespace fm
