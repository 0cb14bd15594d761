#pragma once
// Talking through the town's conversations by real input: choosing an option with the pointer and
// clicking through lines until something shows.
#include "../residents/ResidentStage.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "support/Game.h"

#include <functional>
#include <string>

namespace fm::test {

inline ConversationManager& talk() { return *ConversationManager::manage; }

inline std::string talkName() {
    const ConversationObject* convo = talk().conversationToReadThrough;
    return convo ? convo->name : std::string();
}

inline bool optionsShown() { return talk().inOptionScreen && !talk().optionButtons.empty(); }

/// Waits for the options of the running talk and taps one by the pointer.
inline bool choose(Game& game, int option) {
    if (!game.waitFor([] { return optionsShown(); }, 1200)) return false;
    // The rows settle into their places before one is pressed.
    game.step(45);
    const auto& rows = talk().optionButtons;
    if (option >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(option)]) return false;
    // As a player would, the pointer comes over the row before the press.
    Object& row = rows[static_cast<std::size_t>(option)]->object();
    const auto corners = row.get<UiRect>()->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    game.step(10);
    const bool tapped = game.tap(&row);
    // The pointer leaves, so that it rests on no row of the next choice.
    Input::simulateMouse({4, 4});
    game.step(2);
    return tapped;
}

/// Clicks through lines until the options show, a window opens or the talk ends.
inline bool clickUntil(Game& game, const std::function<bool()>& done, int maxFrames = 2400) {
    // No click lands while options are shown: it would choose whichever lies under the pointer.
    for (int f = 0; f < maxFrames; ++f) {
        if (done()) {
            Input::simulate("<Mouse>/leftButton", 0);
            return true;
        }
        Input::simulate("<Mouse>/leftButton", !optionsShown() && f % 20 < 2 ? 1 : 0);
        game.step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    return done();
}

/// From the guide's greeting on to the town talk's choices: "about the town", and past a quest the
/// guide offers on the way, whose first answer is the town talk too.
inline bool reachTownTalk(Game& game) {
    if (!choose(game, 0)) return false;
    for (int hops = 0; hops < 3; ++hops) {
        const bool asked = clickUntil(game, [] {
            return optionsShown() && (talkName() == "TownHallOpening" || talkName().rfind("Quest", 0) == 0);
        });
        if (!asked) return false;
        if (talkName() == "TownHallOpening") return true;
        const std::string offer = talkName();
        if (!choose(game, 0)) return false;
        // The chosen answer leads on: the offer's options leave before the next talk's come.
        game.waitFor([&] { return !optionsShown() || talkName() != offer; }, 240);
    }
    return false;
}

/// The guide, who keeps the town's talk.
constexpr int kGuide = 6;

/// Talks to the guide until a talk of its offers its options with the town talk first: the very first
/// talk introduces it, and after the welcome it may offer a quest, whose first answer is the town talk
/// too. Anything else is read through and the guide asked again.
inline bool greetGuide(Game& game, CharMovement& player) {
    const auto step = [&] { game.step(); };
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!game.waitFor([] { return liveResident(kGuide) && liveResident(kGuide)->talkingTo.get() == 0; }, 600))
            return false;
        standFacing(player, *liveResident(kGuide), 2.f);
        game.step(20);
        pressInteract(step);
        if (!game.waitFor([] { return ConversationManager::IsConversationActive(); }, 300)) continue;
        if (clickUntil(game, [] { return optionsShown() || !ConversationManager::IsConversationActive(); }) &&
            optionsShown()) {
            const ConversationObject* convo = talk().conversationToReadThrough;
            if (convo && convo->GetSpecialAction(0) == CONVERSATION_SPECIAL_ACTION::OpenTownConvo) return true;
        }
        readThrough(step);
        game.step(60);
    }
    return false;
}

} // namespace fm::test
