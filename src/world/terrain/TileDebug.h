#pragma once
// TileDebug: a developer overlay that, while its object is active, spells out in eight lines what the
// grids hold about the tile the local player has selected: position and biome, the ground and the
// ground kept under it, the object and its status, height and rotation, what lies buried there,
// water, the pen code and which layers of its chunk have changed. It changes nothing. With the
// developer switch on, F10 shows and hides it (`TileDebugSwitch`).
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <string>

namespace fm {

class TileDebug : public Behaviour {
public:
    static TileDebug* debug;

    Ref<Text> title, tilePos, tileType, onTileId, tileHeight, tileStatus, bytes, chunkChangeText;
    FIELDS(title, tilePos, tileType, onTileId, tileHeight, tileStatus, bytes, chunkChangeText)

    /// The eight lines for island tile (x, y), with (hx, hy) the tile under the highlighter.
    struct Lines {
        std::string title, tilePos, tileType, onTileId, tileHeight, tileStatus, bytes, chunkChangeText;
    };
    static Lines describe(int x, int y, int hx, int hy);

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;
    void onDisable() override;
};

/// Shows and hides the overlay under it with F10 when the developer switch is on.
class TileDebugSwitch : public Behaviour {
public:
    static constexpr const char* key = "f10";
    Ref<Object> overlay;
    FIELDS(overlay)
    void onStart() override;
    void onFrame() override;
};

} // namespace fm
