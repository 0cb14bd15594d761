#pragma once
#include "engine/scene/Listed.h"
// Canvas: the root of one screen of interface. It scales its tree so that a layout made for the
// reference size (1280 x 720) fits any window: the scale is blended between fitting the width and
// fitting the height by `match` (0 width, 1 height), geometrically so that neither side is favoured.
// Canvases draw in sortOrder (then creation order); inside one, sibling order is draw order.
// A canvas object needs a UiRect; the canvas keeps that rectangle the size of the window.
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace fm {

class UiRayTester;
class UiRect;

class Canvas : public Behaviour, public Listed<Canvas> {
public:
    glm::vec2 referenceSize{1280, 720};
    float match = 0.5f;
    int sortOrder = 0;
    FIELDS(referenceSize, match, sortOrder)

    /// Window pixels per canvas unit.
    float scaleFactor() const;
    /// The window size the canvas lays out for; the real one unless a test or a photo sets it.
    static glm::vec2 screenSize();
    static void overrideScreenSize(glm::vec2 size);
    /// Canvases that are active and enabled, in drawing order.
    static std::vector<Canvas*> ordered();
    /// Recomputes scale and size from the screen, and places the whole tree.
    void refresh();

    /// The ray testers at and below the canvas, inactive ones too, depth first. Pointer events look
    /// through them every frame, so the list is kept while the scene's shape holds.
    const std::vector<UiRayTester*>& rayTesters();

    void onCreate() override;
    void onEnable() override { refresh(); }

private:
    std::vector<UiRayTester*> rayTesters_;
    std::uint64_t rayTestersVersion_ = ~0ull;
};

} // namespace fm
