#pragma once
// JournalButton: ties a button of the journal or of the HUD's menu bar to what it does (a page
// switch, opening or closing the journal, the pockets, the quit questions), named in data by `action`.
// An unknown name is refused when the window is built, naming the button.
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class JournalButton : public Behaviour {
public:
    std::string action;
    FIELDS(action)

    /// Every name `action` may take.
    static std::vector<std::string> actions();
    /// Runs the named action on the journal; false for an unknown name.
    static bool run(const std::string& action);

    void onCreate() override;
};

} // namespace fm
