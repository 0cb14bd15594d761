#pragma once
// MetalDetectorUse: on a held metal detector. While its holder uses it, it examines the tile two units
// ahead every frame and answers with a looping beep: high and loud over a find (a dig mound or a
// glinting patch of ground), lower beside a mound, low and soft over nothing, with sparkles over the
// tile. Every peer runs it for every player holding one, so all hear it; only the holder's own peer
// spends the detector's charge (once for each new find tile) and rumbles.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class AudioSource;
class CharInteract;
class EquipItemToChar;

class MetalDetectorUse : public Behaviour {
public:
    /// The ground that counts as a find on its own, and the seconds over a find before a resident helper
    /// is told to dig.
    static constexpr int kFindGround = 22;
    static constexpr float kFoundAfter = 0.85f;

    Ref<CharInteract> myCharInteract;
    Ref<EquipItemToChar> myEquiped;
    Ref<AudioSource> metalDetectorSource;
    float noisePitch = 1, noiseVolume = 0.15f;
    int xPos = 0, yPos = 0;
    bool checking = false;
    vec2 lastChecked{0, 0};
    float partTimer = 5;
    bool foundSomething = false;
    float foundTimer = 0;

    void checkTileNow();
    void stopChecking();
    /// A mound lies on one of the eight tiles around (x, y); never on the map's outermost ring.
    static bool inSurroundingTiles(int x, int y);
    /// Where a helping resident walks to dig: the last tile examined, at its height.
    vec3 getLastCheckPositionForNPCFollow() const;
    /// The tile examined from a holder standing at p facing f.
    static ivec2 targetTile(vec3 p, vec3 f);

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    bool local() const;
    void paceParticles(float dt, const char* effect);
};

} // namespace fm
