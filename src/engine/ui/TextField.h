#pragma once
// TextField: a box the player types into (names, chat, sign texts). A click focuses it and starts
// the platform's text entry; typed text goes in at the caret; arrows, Home, End, Backspace and
// Delete edit; Enter, Escape or a click elsewhere ends the edit and raises editEnded with the text.
// `label` shows the text, `placeholder` shows while it is empty; the caret blinks after the text.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include <string>

namespace fm {

class TextField : public Behaviour, public PointerTarget {
public:
    TextField() = default;
    TextField(const TextField& o)
        : Behaviour(o), label(o.label), placeholder(o.placeholder), caretImage(o.caretImage), text(o.text),
          characterLimit(o.characterLimit), interactable(o.interactable) {}

    Ref<Text> label;
    Ref<Text> placeholder;
    Ref<UiImage> caretImage;
    std::string text;
    /// Most code points accepted; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;
    FIELDS(label, placeholder, caretImage, text, characterLimit, interactable)

    Event<const std::string&> changed;
    Event<const std::string&> editEnded;

    /// Asked before a field takes the focus: a handler that answers true takes the edit over (an
    /// on-screen keyboard for a player without one), and the field stays unfocused.
    static std::function<bool(TextField&)> focusHandler;

    bool focused() const { return focused_; }
    /// Caret position in code points from the start.
    int caret() const { return caret_; }
    void setCaret(int position);
    void focus();
    void endEdit();
    void setText(std::string value);

    void onFrame() override;
    void onDisable() override;
    void onClick(const PointerEvent&) override { focus(); }
    void onDeselect() override { endEdit(); }

private:
    void insert(const std::string& typed);
    void erase(int from, int count);
    void refreshShown();
    bool focused_ = false;
    int caret_ = 0;
    float blink_ = 0;
};

} // namespace fm
