#pragma once
// TitleIslandWait: the first seconds of the title. The loading screen covers the view while the title
// island is generated and its first chunks are placed around the viewer, showing how far that has
// come; then it clears and the title wander takes over with the menu.
#include "engine/scene/Behaviour.h"
#include "ui/loading/LoadingScreen.h"

namespace fm {

class TitleIslandWait : public Behaviour {
public:
    Ref<LoadingScreen> loadingScreen;
    /// Longest wait for the chunks once the island is built, in seconds.
    float chunkWaitLimit = 6;
    FIELDS(loadingScreen, chunkWaitLimit)

    /// 0..1: the island's rows count for the first four fifths, the chunks around the viewer for the rest.
    static float progress();
    /// True once the island is built and the view around the viewer is filled.
    static bool islandReady();

    void onStart() override;

private:
    Routine waitForIsland();
};

} // namespace fm
