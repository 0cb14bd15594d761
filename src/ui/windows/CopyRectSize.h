#pragma once
// CopyRectSize: keeps its own rectangle on top of another one, same place and size, every frame, even
// across canvases and parents, which anchors cannot do. The menu cursor's selection glow uses it to
// ring whatever a pad or the keys stand on.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

namespace fm {

class CopyRectSize : public Behaviour {
public:
    Ref<UiRect> copyRect, myRect;
    FIELDS(copyRect, myRect)

    /// Copies the world position and size now.
    void copy();

    void onCreate() override;
    void onLateFrame() override { copy(); }
};

} // namespace fm
