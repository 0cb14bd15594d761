#pragma once
// TerrainPieces: the 48 terrain pieces a tile can show (flat top, cliff edges, outer and inner corners)
// and their 16 ground variants. A piece is chosen from which of the eight neighbours stand lower; a
// variant from which four sides show other ground. The piece meshes are built here in code: a flat top
// (sub-mesh 0) whose edges towards lower ground bend down into a rounded lip, and cliff faces below those
// edges (sub-mesh 1). Every tile showing one piece and variant shares a single mesh.
#include "engine/math/Vec.h"

#include <array>
#include <memory>

namespace fm {

class Mesh;

/// Which neighbours of a tile stand strictly lower than it.
struct LowerNeighbours {
    bool w = false, e = false, n = false, s = false;
    bool ne = false, nw = false, sw = false, se = false;
};

class TerrainPieces {
public:
    static constexpr int pieceCount = 48;
    static constexpr int variantCount = 16;
    static constexpr int flatPiece = 10;
    /// Depth of the cliff faces below a tile's top: deeper steps are hidden by the lower ground.
    static constexpr float cliffDepth = 10.0f;

    /// The piece for a tile's lower neighbours; piece 9 is never chosen.
    static int pieceFor(const LowerNeighbours& lower);
    /// The variant for the sides whose ground does not match, and its atlas cell offset.
    static int variantFor(bool w, bool e, bool n, bool s);
    static vec2 variantOffset(int variant);

    /// The shared mesh of a piece in a variant (made on first use, kept for the program's life).
    static std::shared_ptr<Mesh> mesh(int piece, int variant);
    /// The flat top as one quad: what a flat tile amid ground of its own kind shows, where the finer grid
    /// of the flat piece would only repeat one colour.
    static std::shared_ptr<Mesh> plainFlatTop();
    /// A fresh copy of a piece's mesh.
    static std::shared_ptr<Mesh> getUniqueMeshForVariation(int piece);
    /// The neighbours a piece's shape stands for (the first pattern that chooses it).
    static LowerNeighbours shapeOf(int piece);
};

} // namespace fm
