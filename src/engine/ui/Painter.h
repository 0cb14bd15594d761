#pragma once
// Painter: walks each canvas in drawing order and fills a DrawList. Siblings draw in order, a parent
// before its children; inactive branches are skipped; group alpha multiplies down; a mask clips its
// children from after its own picture until the end of its branch.
#include "engine/ui/DrawList.h"

namespace fm {

class Canvas;
class Object;

class Painter {
public:
    /// Fills `list` from empty with every canvas.
    static void paintAll(DrawList& list);
    static void paint(Object& root, DrawList& list, float alpha = 1);
};

} // namespace fm
