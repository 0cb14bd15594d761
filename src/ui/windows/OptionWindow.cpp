/*
 * Changes the words, box colour and visibility of one row, skipping a part that is unset.
 */
#include "ui/windows/OptionWindow.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void OptionWindow::onCreate() {
    // Has to be read before the first `selectedOrNot(true)`, or the selected colour would be kept
    // as the normal one.
    if (OptionBox) origColor = OptionBox->color;
}

void OptionWindow::setOptionText(const std::string& newOptionText) {
    if (OptionText) OptionText->setText(newOptionText);
}

void OptionWindow::selectedOrNot(bool selected) {
    if (OptionBox) OptionBox->color = selected ? selectedColor : origColor;
}

void OptionWindow::showOptionBox() {
    if (OptionBox) OptionBox->setEnabled(true);
    if (OptionText) OptionText->setEnabled(true);
}

REGISTER_BEHAVIOUR(OptionWindow)

} // namespace fm
