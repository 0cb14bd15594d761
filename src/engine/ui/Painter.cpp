#include "engine/ui/Painter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"
#include "engine/ui/Mask.h"

namespace fm {

void Painter::paintAll(DrawList& list) {
    // Letters look up their place in the glyph atlas as they draw. If the atlas fills and is cleared
    // part-way, the letters drawn before that point would show whatever now sits there, so the frame
    // is drawn again; the atlas grows when one frame's letters need more than it holds.
    constexpr int tries = 4;
    for (int attempt = 0; attempt < tries; ++attempt) {
        list.clear();
        Fonts::beginFrame();
        for (Canvas* c : Canvas::ordered()) paint(c->object(), list);
        if (!Fonts::endFrame()) break;
    }
}

void Painter::paint(Object& o, DrawList& list, float alpha) {
    if (!o.activeSelf()) return;
    for (auto* g : o.getAll<UiGroup>())
        if (g->enabled()) alpha *= g->alpha;
    if (alpha <= 0.001f) return;
    Mask* mask = o.get<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    if (!mask || mask->showGraphic)
        for (auto* g : o.getAll<Graphic>())
            if (g->enabled()) g->draw(list, alpha);
    if (mask) list.pushMask(mask->shape());
    for (Object* c : o.children()) paint(*c, list, alpha);
    if (mask) list.popMask();
}

} // namespace fm
