// What the map screen does when the shared world changes: teleport icons, markers and repainting.
#include "presentation/map/RenderMap.h"

#include "engine/core/Fault.h"

namespace fm {

void RenderMap::checkMapButtons(std::string_view, vec2) { notBuiltYet("show a teleport's icon on the map screen"); }
void RenderMap::rescanMarkerHighlights() { notBuiltYet("rescan the map screen's marker highlights"); }
void RenderMap::repaintChangedChunks() { notBuiltYet("repaint the map screen's changed chunks"); }

} // namespace fm
