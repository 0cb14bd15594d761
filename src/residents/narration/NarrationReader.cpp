/*
 * Fills a text box with a translated narration and reveals it one character a frame, or all at
 * once. Enabling the component starts it over: onEnable resets the state, sets the text and either
 * starts the lettersAppear routine or marks the reading as finished. A caller can poll
 * finishedReading to learn when to go on.
 */
#include "residents/narration/NarrationReader.h"

#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "residents/conversation/ConversationLocalisation.h"
#include "ui/looks/UIAnimationManager.h"
#include "ui/windows/WindowAnimator.h"

namespace fm {

namespace {

void replaceAll(std::string& text, std::string_view token, const std::string& with) {
    // The search resumes behind the inserted text, so a name that itself contains the token cannot
    // loop for ever.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
}

std::string nameTag(const std::string& name) {
    return UIAnimationManager::manage ? UIAnimationManager::manage->GetCharacterNameTag(name) : name;
}

} // namespace

// The number is appended without padding: 3 gives Narration_003 and 12 gives Narration_0012.
std::string NarrationReader::keyOf(int id) { return "Cutscene/Narration_00" + std::to_string(id); }

void NarrationReader::onEnable() {
    finished_ = false;
    ticks_ = 0;
    if (textToRead && narrationId != -1) {
        std::string text = ConversationLocalisation::localised(keyOf(narrationId));
        const Inventory* pockets = Inventory::instance();
        replaceAll(text, "<IslandName>", nameTag(pockets ? pockets->islandName : std::string()));
        replaceAll(text, "<SouthCity>", nameTag("South City"));
        textToRead->setText(text);
    }
    if (readOutText && textToRead) {
        // Hidden at once, so the whole text never flashes up for a frame before the typing begins.
        textToRead->maxVisible = 0;
        startRoutine(lettersAppear(), "lettersAppear");
    } else {
        if (textToRead) textToRead->maxVisible = -1;
        // Without typing, or without a text box, the reading counts as finished at once, so
        // whoever waits for it is not held up.
        finished_ = true;
    }
}

int NarrationReader::characterCount(const std::string& text) {
    // Characters, not bytes: every byte that does not continue a character starts one. Tags count too.
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

Routine NarrationReader::lettersAppear() {
    if (myPopup) myPopup->refreshAnimation();
    const int length = characterCount(textToRead->text);
    // Runs from 0 to the length inclusive: three characters take four frames, with the sound at 0
    // and 2. An empty text still takes one frame.
    for (int i = 0; i <= length; ++i) {
        textToRead->maxVisible = i;
        if (i % 2 == 0 && SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.signTalk.get());
        ++ticks_;
        co_await nextFrame();
    }
    finished_ = true;
}

REGISTER_BEHAVIOUR(NarrationReader)

} // namespace fm
