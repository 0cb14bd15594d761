#pragma once
// NarrationReader: one narrated text of a cut-scene in its pop-up. Enabled when the narration is due, it
// takes the translated text of its narration number, fills in the island's name, and, when asked to,
// types the text out letter by letter with the sign's ticking voice. The arrival's flight shows its
// narrations through one of these.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowAnimator.h"

#include <string>

namespace fm {

class NarrationReader : public Behaviour {
public:
    // --- Authored
    Ref<Text> textToRead;
    Ref<WindowAnimator> myPopup;
    bool readOutText = true;
    /// The narration number; -1 keeps the box's authored text.
    int narrationId = -1;
    FIELDS(textToRead, myPopup, readOutText, narrationId)

    /// The localisation key of narration `id`: "Cutscene/Narration_00" and the number.
    static std::string keyOf(int id);
    /// True once the whole text shows.
    bool finishedReading() const { return finished_; }
    /// Frames the text has taken to type out so far.
    int typedFrames() const { return ticks_; }
    static int characterCount(const std::string& text);

    void onEnable() override;

private:
    bool finished_ = false;
    int ticks_ = 0;
    Routine lettersAppear();
};

} // namespace fm
