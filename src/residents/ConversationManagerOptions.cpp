// The player's choice: one button per option, chosen by pointer or touch (hover and press), or by the
// keys and pad, which walk a selection over the buttons; cancel chooses the last option.
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "input/InputMaster.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationLocalisation.h"
#include "ui/buttons/InvButton.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm {

namespace {

// Seconds between two steps while the stick or key is held.
constexpr float stepPause = 0.15f;
// How far the stick must be pushed before it counts as a step.
constexpr float navigatePush = 0.45f;
constexpr int framesBeforeCancelChooses = 4;

/// One of `count` variants of a localised option text, drawn with even odds.
std::string variant(const char* stem, int count) {
    // The suffix runs from 0 to count - 1: AskToChat with 4 gives one of ToolTips/AskToChat_0 to
    // ToolTips/AskToChat_3.
    return ConversationLocalisation::localised(fmt::format("ToolTips/{}_{}", stem, Random::range(0, count)));
}

bool keysChoose() { return Input::keyPressed("enter") || Input::pressed("<Gamepad>/buttonSouth"); }

} // namespace

// Text without a '<' is translated as written. Known tags are replaced by a text that fits the
// moment, and an unknown tag falls back to the translation.
std::string ConversationManager::buttonTextChange(const ConversationObject& convo, int buttonNo) {
    const std::string authored = convo.playerOption(buttonNo);
    if (authored.find('<') == std::string::npos) return convo.GetPlayerOptionTranslated(buttonNo);
    if (authored == "<chat>") return variant("AskToChat", 4);
    if (authored == "<cancel>") return variant("CancelConvo", 4);
    if (authored == "<hangOut>") return variant("AskToHangOut", 3);
    if (authored == "<donateButton>") return "Donate";
    if (authored == "<jobCondition>") {
        const int npc = lastConversationTarget ? lastConversationTarget->NPCNo : -1;
        // The same option offers to hand the item over once the request is accepted, and asks for
        // a job before that.
        return NPCManager::hasAcceptedRequest(npc) ? variant("GiveItem", 2) : variant("AskForJob", 2);
    }
    return convo.GetPlayerOptionTranslated(buttonNo);
}

void ConversationManager::CreatePlayerOptions() {
    const ConversationObject* convo = conversationToReadThrough;
    optionButtons.clear();
    if (!convo || !OptionButton || !OptionWindowParent) return;
    for (int i = 0; i < convo->optionCount(); ++i) {
        Object* made = Scene::current().instantiate(*OptionButton, OptionWindowParent.get());
        made->setActive(true);
        made->name = fmt::format("Option {}", i);
        auto* row = made->get<OptionWindow>();
        if (row) row->setOptionText(buttonTextChange(*convo, i));
        // The press carries no option number, so the row must already have been selected by hover
        // or keys.
        if (auto* button = made->get<InvButton>()) button->onButtonPress.subscribe(this, [this] { buttonClick(); });
        if (auto* pointer = made->get<Button>())
            pointer->hoverChanged.subscribe(this, [this, i](bool over) {
                // Leaving a row keeps it selected, so there is always a current choice.
                if (over) selectWithButton(i);
            });
        // Added even when null: the position in this list is the option's number, and a skipped
        // row would shift those after it.
        optionButtons.emplace_back(row);
    }
    for (auto& row : optionButtons)
        if (row) row->showOptionBox();
    if (optionsWindow) optionsWindow->setActive(true);
    playSound2D(showOptionsSoundName);
    if (optionLayout) {
        optionLayout->setEnabled(false);
        optionLayout->setEnabled(true);
        optionLayout->rebuild();
    }
}

// Shows the selection each frame until a button press or cancel raises optionButtonHasBeenClicked,
// then removes the rows. The choice stays in selectedOption.
Routine ConversationManager::WaitForPlayerToSelectOption() {
    ready = false;
    selectedOption = 0;
    inOptionScreen = true;
    startRoutine(SelectPlayerOptionByKeys(), "optionKeys");
    while (true) {
        for (int i = 0; i < static_cast<int>(optionButtons.size()); ++i)
            if (optionButtons[static_cast<std::size_t>(i)])
                optionButtons[static_cast<std::size_t>(i)]->selectedOrNot(i == selectedOption);
        if (optionButtonHasBeenClicked) break;
        co_await nextFrame();
    }
    // No frame passes between this and the clearing of the rows, so the key routine sees either
    // the raised flag or an empty list and stops.
    optionButtonHasBeenClicked = false;
    openOrCloseAmountWindow();
    for (auto& row : optionButtons) {
        if (!row) continue;
        // Lets go of the UI selection before its row is destroyed.
        if (UiEvents::selected() == &row->object()) UiEvents::select(nullptr);
        row->object().destroy();
    }
    optionButtons.clear();
    co_await nextFrame();
    if (optionsWindow) optionsWindow->setActive(false);
}

void ConversationManager::moveCursorToOption(int option) {
    if (option < 0 || option >= static_cast<int>(optionButtons.size())) return;
    if (auto& row = optionButtons[static_cast<std::size_t>(option)]) UiEvents::select(&row->object());
}

// Runs beside WaitForPlayerToSelectOption and speaks to it through selectedOption and
// optionButtonHasBeenClicked.
Routine ConversationManager::SelectPlayerOptionByKeys() {
    int selection = 0;
    const bool mouse = InputMaster::usingMouse();
    if (!mouse) {
        while (inOptionScreen && optionButtons.empty()) co_await nextFrame();
        moveCursorToOption(0);
    }
    // Never below 0, since std::clamp needs an upper bound no lower than its lower one.
    const auto lastOption = [this] { return std::max(0, static_cast<int>(optionButtons.size()) - 1); };
    const auto playStep = [] {
        if (SoundManager::Instance)
            SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.inventorySound.get());
    };
    // The choice is over once a button was pressed and the rows have gone, even before the runner
    // leaves the option screen: a late arrow must not change what was chosen.
    while (inOptionScreen && !optionButtons.empty() && !optionButtonHasBeenClicked) {
        const InputMaster* input = InputMaster::input;
        // Turned round so that down is positive, as option numbers grow downwards.
        const float vertical = input ? -input->UINavigation().y : 0.f;
        const ConversationObject* convo = conversationToReadThrough;
        // Cancel is ignored when the last option leads on to a further branch.
        if (input && input->UICancel() && convo && !convo->IsConversationGoingToBranchOut(lastOption())) {
            selection = selectedOption = lastOption();
            moveCursorToOption(selection);
            // The last row stays highlighted for these frames before it is taken as chosen.
            for (int f = 0; f < framesBeforeCancelChooses; ++f) co_await nextFrame();
            optionButtonHasBeenClicked = true;
            co_return;
        }
        if (vertical >= navigatePush || vertical <= -navigatePush) {
            playStep();
            // Stops at both ends instead of wrapping: up on option 0 stays at 0.
            selection = std::clamp(selection + (vertical > 0 ? 1 : -1), 0, lastOption());
            selectedOption = selection;
            moveCursorToOption(selection);
            // Without this pause a held stick would run through the rows frame by frame.
            co_await seconds(stepPause);
            co_await nextFrame();
            continue;
        }
        if (keysChoose()) {
            // The keys press the option the selection stands on, as the pointer presses the one under it.
            moveCursorToOption(selectedOption);
            if (selectedOption >= 0 && selectedOption < static_cast<int>(optionButtons.size()))
                if (auto& row = optionButtons[static_cast<std::size_t>(selectedOption)])
                    if (auto* button = row->get<InvButton>()) button->press();
        }
        co_await nextFrame();
    }
}

} // namespace fm
