#pragma once
// OptionWindow: one row of the replies a player can give in a conversation: its words, its box, and
// the box's colour while the row is the one chosen. The conversation fills and lights the rows.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace fm {

class OptionWindow : public Behaviour {
public:
    Ref<Text> OptionText;
    Ref<UiImage> OptionBox;
    glm::vec4 selectedColor{0.161f, 0.588f, 0.580f, 1};
    FIELDS(OptionText, OptionBox, selectedColor)

    /// The box's colour when the row is made, shown while the row is not chosen.
    glm::vec4 origColor{1};

    void setOptionText(const std::string& newOptionText);
    void selectedOrNot(bool selected);
    void showOptionBox();

    void onCreate() override;
};

} // namespace fm
