#pragma once
// UiImage: a tinted picture or a plain panel. A panel with a corner radius is drawn rounded with a
// soft edge, and may cast a soft shadow; that is the interface's cream card. Images can be filled
// partly (a bar growing left to right, a clock sweeping round) and can scroll their picture (water,
// stripes). A picture is an icon of the sheet, an image from data by address, or a render target.
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace fm {

class RenderTarget;
class Texture;

class UiImage : public Graphic {
public:
    /// Picture: an icon index (-1 none), else an image address (empty none), else what a camera drew
    /// into a render target (photos, previews), shown live, else a texture the game paints itself
    /// (the map), shown as it was last changed.
    int icon = -1;
    std::string picture;
    std::shared_ptr<RenderTarget> renderTarget;
    std::shared_ptr<Texture> texture;
    /// Part of the picture shown (x, y, width, height in uv) and its drift per second.
    glm::vec4 uvRect{0, 0, 1, 1};
    glm::vec2 uvScroll{0};
    /// Rounded panel: corner radius in canvas units (0 square, -1 a full capsule or circle).
    float cornerRadius = 0;
    bool shadow = false;
    glm::vec2 shadowOffset{0, -4};
    float shadowSoftness = 10;
    glm::vec4 shadowColor{0.239f, 0.180f, 0.129f, 0.28f};
    /// Partial fill: horizontal and vertical from origin 0 (left, bottom) or 1 (right, top); radial
    /// from origin 0 bottom, 1 left, 2 top, 3 right.
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the picture's proportions inside the rectangle.
    bool preserveAspect = false;
    FIELDS(color, raycastTarget, icon, picture, uvRect, uvScroll, cornerRadius, shadow, shadowOffset, shadowSoftness,
           shadowColor, fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect)

    void draw(DrawList& list, float alpha) override;
    bool hit(glm::vec2 world) const override;
    void onFrame() override;
    /// Corner radius in canvas units after clamping to the rectangle.
    float effectiveRadius() const;

private:
    int textureSlot() const;
    glm::vec2 scrolled_{0};
};

} // namespace fm
