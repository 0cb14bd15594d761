#pragma once
// ItemIcons: every item's picture for slots, buttons and windows. An item's icon is an address under
// data/: a model, drawn once from its three-quarter view into a small picture that is kept for the
// rest of the game, or a ready picture (SVG or PNG) shown as it is. Drawing is spread over frames, a
// few icons a frame, so opening a window of hundreds of items never stalls; until its turn an icon
// shows nothing. Without drawing (tests, a server) no icon is ever made.
#include <memory>

namespace fm {

class RenderTarget;
class UiImage;

class ItemIcons {
public:
    /// Icons drawn in one frame at most.
    static constexpr int drawsPerFrame = 6;
    /// Edge of an icon in pixels.
    static constexpr int iconSize = 96;

    /// Gives the image the item's icon (or clears it for no item); true when a picture shows.
    static bool show(UiImage& image, int itemId);
    /// The drawn icon of a model item, made now when this frame's budget allows; none otherwise.
    static std::shared_ptr<RenderTarget> drawn(int itemId);
    /// True for an item whose icon is a model drawn at run time.
    static bool drawnFromModel(int itemId);
    /// Forgets every icon (a new catalogue, or the GL context went away).
    static void clear();
};

} // namespace fm
