/*
 * Fills the parts of one HUD icon from values its owner passes in; each part is optional, and a
 * setter whose part is not set does nothing.
 */
#include "ui/hud/BuffIcon.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "player/status/Buff.h"
#include "ui/windows/HoverToolTipOnButton.h"

namespace fm {

REGISTER_BEHAVIOUR(BuffIcon)

void BuffIcon::showCell(UiImage& image, int cell) {
    const float w = 1.0f / sheetColumns, h = 1.0f / sheetRows;
    // Cells count from 0, left to right and then down: cell 7 is column 2, row 1, which gives u =
    // 0.4 and v = 1 - 2 * 0.2 = 0.6.
    const int col = cell % sheetColumns, row = cell / sheetColumns;
    // Rows count from the top of the sheet; uv runs from the bottom.
    image.uvRect = glm::vec4(static_cast<float>(col) * w, 1.0f - static_cast<float>(row + 1) * h, w, h);
}

void BuffIcon::SetUpBuffIcon(int iconCell, const std::string& buffName, const std::string& buffDesc) {
    if (icon) showCell(*icon, iconCell);
    if (hover) {
        hover->hoveringText = buffName;
        hover->hoveringDesc = buffDesc;
    }
}

void BuffIcon::SetBuffTimeText(int newSeconds) {
    if (secondsRemaining) secondsRemaining->setText(status::timeText(newSeconds));
}

void BuffIcon::SetText(const std::string& text) {
    if (secondsRemaining) secondsRemaining->setText(text);
}

void BuffIcon::SetBuffLevel(int buffLevel) {
    if (!levelIcon) return;
    // Level 1 and below carry no mark; level 2 has its own cell, and 3 and above share the level 3
    // one.
    levelIcon->object().setActive(buffLevel > 1);
    if (buffLevel > 1) showCell(*levelIcon, buffLevel == 2 ? level2Cell : level3Cell);
}

void BuffIcon::SetButtonOn(bool isOn) {
    if (hover) hover->setEnabled(isOn);
    if (icon) icon->raycastTarget = isOn;
}

} // namespace fm
