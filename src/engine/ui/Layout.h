#pragma once
#include "engine/scene/Listed.h"
// Layout groups place their active children in sibling order: in a row, in a column, or in a grid.
// They rebuild every frame before drawing, when enabled (a reactivated menu is laid out at once), and
// whenever rebuild() is asked for, so positions can be read straight after a change. Children keep
// their own sizes in rows and columns; a grid gives each the cell size. With fitContent the group's
// own rectangle grows to hold its children (the content of a scroll list), downward or with growUp upward.
#include "engine/scene/Behaviour.h"

namespace fm {

class UiRect;

class LayoutGroup : public Behaviour, public Listed<LayoutGroup> {
public:
    /// Left, right, top, bottom.
    glm::vec4 padding{0};
    float spacing = 0;
    bool fitContent = false;
    /// With fitContent, keep the bottom edge rather than the top: a log whose newest line is lowest.
    bool growUp = false;
    /// Where children sit across the group: 0 at the start (left or top), 0.5 centred, 1 at the end.
    float crossAlign = 0;

    void rebuild();
    void onEnable() override { rebuild(); }

protected:
    /// Places children (already filtered and in order); returns the content size.
    virtual glm::vec2 place(const std::vector<UiRect*>& children, glm::vec2 area) = 0;
    /// Pins a child's top left corner at `at`, measured from the group's top left (y down).
    static void putAt(UiRect& child, glm::vec2 at);
};

class HorizontalLayout : public LayoutGroup {
public:
    FIELDS(padding, spacing, fitContent, crossAlign)
protected:
    glm::vec2 place(const std::vector<UiRect*>& children, glm::vec2 area) override;
};

class VerticalLayout : public LayoutGroup {
public:
    FIELDS(padding, spacing, fitContent, growUp, crossAlign)
protected:
    glm::vec2 place(const std::vector<UiRect*>& children, glm::vec2 area) override;
};

class GridLayout : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 cellSpacing{0};
    /// Cells per row; 0 fits as many as the width allows.
    int columns = 0;
    FIELDS(padding, cellSize, cellSpacing, columns, fitContent)
protected:
    glm::vec2 place(const std::vector<UiRect*>& children, glm::vec2 area) override;
};

} // namespace fm
