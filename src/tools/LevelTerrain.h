#pragma once
// LevelTerrain: on a held levelling tool, which works the ground only toward the holder's own height,
// so a patch can be levelled by walking over it. At the swing's hit moment, on the holder's own peer:
// the raising tool lifts a tile that lies at or below the holder's feet (rounded), so it builds up to a
// step above them; the lowering tool cuts down a tile that stands exactly one step above them. A tile
// higher still clangs, and one in between is left alone without a sound. The change itself is the
// tool's dig of one step.
#include "engine/scene/Behaviour.h"

namespace fm {

class Animator;
class CharInteract;
class CharMovement;

class LevelTerrain : public Behaviour {
public:
    Ref<CharInteract> myCharInteract;
    Ref<CharMovement> myCharMovement;
    Ref<Animator> myAnim;
    /// The tool raises ground; otherwise it lowers it.
    bool movesUp = true;

    /// What the tool does to a tile of height `tile` for a holder whose feet stand at `feet`.
    enum class Outcome { Work, Nothing, Clang };
    Outcome outcomeFor(int tile, float feet) const;

    /// The swing's hit moment.
    void doLevelTerrain();

    void onCreate() override;

private:
    void clang();
};

} // namespace fm
