// Lines of a sequence, typed letter by letter at the chosen text speed with one voice blip per letter,
// pausing at commas and spaces, finished with the speaker's emotion and held until the player clicks.
// Holding the advance button for half a second hurries the typing along.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "input/InputMaster.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "town/TownManager.h"
#include "ui/options/OptionsMenu.h"

#include <cmath>

namespace fm {

namespace {

constexpr float standardPause = 0.15f;
constexpr float speedUpPause = 0.006f;
constexpr float holdBeforeSpeedUp = 0.5f;

int textSpeed() { return OptionsMenu::options ? OptionsMenu::options->textSpeed : 0; }
bool voiceOn() { return !OptionsMenu::options || OptionsMenu::options->voiceOn; }

bool advanceHeld() {
    const InputMaster* input = InputMaster::input;
    if (!input) return false;
    return input->UISelectHeld() || input->UICancelHeld() || (InputMaster::usingMouse() && Input::mouseHeld(0));
}

/// Whether the typewriter rests a frame after character c at this text speed.
bool restsAfter(int c, int speed, bool speedingUp) {
    if (speed == 2) return c % 5 == 0;
    if (speed == 1) return c % 2 == 0;
    if (speedingUp) return !(c % 2 == 0 || c % 3 == 0);
    return true;
}

} // namespace

bool ConversationManager::IsReadyToClickReadyButton() const {
    const InputMaster* input = InputMaster::input;
    return input && !inOptionScreen && (input->UISelect() || input->UICancel());
}

void ConversationManager::HandleSpeedingUpConversation() {
    // The arrival's first lines advance by themselves; holding a key must not race them.
    if (!IsConversationActive() || TownManager::firstConnectPending()) return;
    const bool boxShown = nameBox && nameBox->object().activeInHierarchy();
    if (!boxShown || !advanceHeld()) {
        speedUpConversation = false;
        speedWait = 0;
        return;
    }
    if (speedWait <= holdBeforeSpeedUp) {
        speedWait += Time::delta();
        speedUpConversation = false;
    }
    if (speedWait > holdBeforeSpeedUp) speedUpConversation = true;
}

void ConversationManager::onFrame() {
    HandleSpeedingUpConversation();
    bounceNextArrow();
}

void ConversationManager::bounceNextArrow() {
    // The arrow hops while a line waits for the player's click.
    if (!nextArrowBounce || !nextArrowBounce->activeInHierarchy()) return;
    auto* rect = nextArrowBounce->get<UiRect>();
    if (!rect) return;
    if (!arrowRestY_) arrowRestY_ = rect->anchoredPosition.y;
    const float hop = std::abs(std::sin(static_cast<float>(Time::time()) * 6.f)) * 6.f;
    rect->anchoredPosition.y = *arrowRestY_ + hop;
}

float ConversationManager::getLetterPitchDif(char32_t character) {
    if (character >= U'A' && character <= U'Z') character = character - U'A' + U'a';
    if (character >= U'a' && character <= U'z') return 0.0038f * static_cast<float>(character - U'a');
    return 0.1003f;
}

void ConversationManager::tryAndTalk(char32_t character) {
    NPCAI* target = lastConversationTarget.get();
    if (!target || target->isSign || !target->myAudio || target->myAudio->isPlaying()) return;
    ASound* voice = NPCManager::residentVoice(target->NPCNo);
    if (!voice) return;
    // A letter is voiced only once the last one has stopped sounding, which the mixer decides at its
    // own pace: the clip is drawn from a generator of the voices' own, so that how fast the machine
    // runs never shifts the draws the island shares (a resident's chat, its next task).
    static RandomSource voiceDraws(0x50a7d);
    target->myAudio->pitch = voice->pitchLow + getLetterPitchDif(character);
    const float global = SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1.f;
    target->myAudio->volume = voice->volume * global;
    target->myAudio->playOneShot(voice->getSound(voiceDraws));
}

Routine ConversationManager::ReadConversationSegment(int responseNo) {
    speedUpConversation = false;
    const ConversationObject* convo = conversationToReadThrough;
    if (!convo) co_return;
    const std::vector<std::string> lines =
        responseNo == -1 ? convo->GetTargetOpeningSequences() : convo->GetTargetResponseSequences(responseNo);
    currentlyShowingEmotion = 0;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        NPCAI* target = lastConversationTarget.get();
        const bool sign = isSignTarget();
        AnimateCharFace* face = target && !sign ? target->faceAnim.get() : nullptr;
        showNextArrow(false);
        const std::string text = CheckLineForReplacement(lines[i], *convo, responseNo);
        if (conversationText) {
            conversationText->setText(text);
            conversationText->maxVisible = 0;
        }
        if (face && (wantsToShowEmotion == 0 || wantsToShowEmotion != currentlyShowingEmotion)) face->stopEmotions();
        if (i > 0) {
            playSound2D(nextTextSoundName);
            if (!speedUpConversation) co_await seconds(standardPause);
        }

        const std::vector<RichChar> chars = RichText::parse(text, !conversationText || conversationText->richText);
        const int count = static_cast<int>(chars.size());
        const auto at = [&](int c) { return c >= 0 && c < count ? chars[static_cast<std::size_t>(c)].code : U'\0'; };
        for (int c = 0; c <= count; ++c) {
            if (conversationText) conversationText->maxVisible = c + 1;
            if (target) target->playingTalkingAnimation(true);
            if (c == 0 || at(c - 1) != U' ') {
                if (face) face->setTriggerTalk();
                if (!sign && voiceOn()) {
                    tryAndTalk(count > 0 ? at(std::min(c, count - 1)) : U' ');
                } else if (SoundManager::Instance) {
                    SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.signTalk.get());
                }
            }
            if (restsAfter(c, textSpeed(), speedUpConversation)) co_await nextFrame();
            if (speedUpConversation) continue;
            if (at(c) == U',' && at(c + 1) == U' ') co_await seconds(standardPause);
            if (c < count && at(c) == U' ') co_await nextFrame();
        }

        if (face && wantsToShowEmotion != 0) {
            face->setEmotionNo(wantsToShowEmotion);
            currentlyShowingEmotion = wantsToShowEmotion;
        } else if (wantsToShowEmotion == 0) {
            currentlyShowingEmotion = 0;
        }
        if (target) target->playingTalkingAnimation(false);

        const bool lastLine = i + 1 == lines.size();
        if (responseNo == -1 && convo->HasOptionsSequence() && lastLine) break;
        if (responseNo != -1) co_await seconds(speedUpConversation ? speedUpPause : standardPause);
        showNextArrow(true);
        while (!ready && !IsReadyToClickReadyButton()) co_await nextFrame();
        speedWait = 0;
        co_await nextFrame();
        co_await nextFrame();
    }
}

} // namespace fm
