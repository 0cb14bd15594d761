#pragma once
// BuffIcon: one small round icon of the status display: a buff with its time left and level mark, or
// one of the two food figures (health per tick, stamina per second). Hovering it (with the pockets
// open) shows its name and what it does.
#include "engine/scene/Behaviour.h"
#include "ui/windows/HoverToolTipOnButton.h"

#include <string>

namespace fm {

class Text;
class UiImage;

class BuffIcon : public Behaviour {
public:
    Ref<UiImage> icon, levelIcon;
    Ref<Text> secondsRemaining;
    Ref<HoverToolTipOnButton> hover;
    /// Cells of the buff sheet for the level marks.
    int level2Cell = 19, level3Cell = 20;
    FIELDS(icon, levelIcon, secondsRemaining, hover, level2Cell, level3Cell)

    /// Cells of the buff sheet, five a row.
    static constexpr int sheetColumns = 5, sheetRows = 5;

    void SetUpBuffIcon(int iconCell, const std::string& buffName, const std::string& buffDesc);
    void SetBuffTimeText(int newSeconds);
    void SetBuffLevel(int buffLevel);
    /// Writes any text in the time label (the food figures).
    void SetText(const std::string& text);
    /// Lets the icon answer the pointer (the pockets are open) or not.
    void SetButtonOn(bool isOn);
    /// Shows one cell of the buff sheet in an image.
    static void showCell(UiImage& image, int cell);
};

} // namespace fm
