#pragma once
// TranslatedLabel: a label of a window written in English in data, shown in the player's language.
// It keeps the English text and looks it up each time the label is shown, and again when the player
// picks another language, so every open window follows at once.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class TranslatedLabel : public Behaviour {
public:
    void onEnable() override;
    /// Shows the label in the current language.
    void refresh();
    /// Refreshes every label of the scene, shown or not.
    static void refreshAll();

private:
    std::string english_;
};

} // namespace fm
