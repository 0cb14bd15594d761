#pragma once
// A creature's picture for the interface: the icon of one of its kind's looks, a model drawn once from
// the front and a little to one side (so the face shows) in the look's tint, and kept for the rest of
// the scene. Without drawing (tests, a server) no picture is made and the image shows its fallback.
#include <memory>
#include <string>

namespace fm {

class RenderTarget;
class UiImage;

/// The picture a model address draws, made now and kept with the scene's creatures; none without
/// drawing or when the model cannot be drawn.
std::shared_ptr<RenderTarget> drawnCreature(const std::string& address);
/// Shows look `variation` of kind `animalId` on the image, tinted as that look; false (and the image
/// cleared to `fallback`) for a kind or look without a picture.
bool showCreaturePicture(UiImage& image, int animalId, int variation, const std::string& fallback = "icon:26");

} // namespace fm
