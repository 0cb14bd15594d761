#pragma once
// changeColorByChild: stripes the rows of a list. When a row shows, its image takes one colour on even
// places among its siblings and another on odd places, so long lists (the players of a game) are
// easy to follow across.
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiImage.h"

namespace fm {

class changeColorByChild : public Behaviour {
public:
    glm::vec4 evenColor{1.0f, 0.984f, 0.945f, 1}, oddColor{0.957f, 0.925f, 0.859f, 1};
    Ref<UiImage> image;
    FIELDS(evenColor, oddColor, image)

    void onEnable() override;
};

} // namespace fm
