#pragma once
// Three small pieces of the title screen. GetPathNotes fetches the patch notes from the game's web
// page when the title starts and shows them from the first "Patch" on; with no address set, or on
// any failure, the box keeps its own text. OpenUrlButton opens a web address in the browser.
// showVersionNumber writes the game's version into its text box.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

#include <string>

namespace fm {

class GetPathNotes : public Behaviour {
public:
    Ref<Text> textBox;
    /// The page's address when no "patchNotesAddress" setting is stored; empty for none.
    std::string address;
    FIELDS(textBox, address)

    /// The address in use: the setting, else the authored one.
    std::string notesAddress() const;
    /// The notes in a page: from the first "Patch" on, or empty when it holds none.
    static std::string notesIn(const std::string& page);
    void GetText();
    void onStart() override;
};

class OpenUrlButton : public Behaviour {
public:
    /// The address to open when no "webAddress" setting is stored; the button hides when both are empty.
    std::string URL;
    /// What hides when no address is set: this button, or the row it sits in.
    Ref<Object> hideWhenEmpty;
    FIELDS(URL, hideWhenEmpty)

    std::string address() const;
    void onPresOpenURL();
    void onEnable() override;
    void onStart() override;
};

class showVersionNumber : public Behaviour {
public:
    Ref<Text> showVersionNumberTextBox;
    FIELDS(showVersionNumberTextBox)

    /// "v.0." followed by the world's master version, "." and its version.
    static std::string versionText();
    void onEnable() override;
};

} // namespace fm
