#pragma once
// Helpers of the talk scenarios: talking to a resident by the real keys, choosing options by the arrow
// keys and Enter, reading every conversation that follows through to the end and noting what was read;
// the night between two days is the night window's.
#include "../residents/ResidentStage.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "support/NightWindow.h"
#include "trade/received/GiftedItemWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fm::test {

struct TalkRecord {
    /// The conversations read, in order, by name.
    std::vector<std::string> convos;
    /// Every line as the window showed it once typed out.
    std::vector<std::string> lines;
    bool finished = false;
    bool started() const { return !convos.empty(); }

    bool read(const std::string& prefix) const {
        for (const std::string& c : convos)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

inline void tap(const char* key, const std::function<void()>& step) {
    const std::string path = std::string("<Keyboard>/") + key;
    Input::simulate(path, 1);
    step();
    step();
    Input::simulate(path, 0);
    for (int i = 0; i < 14; ++i) step();
}

/// Stands the player before the resident, presses Interact, and reads everything that follows: at each
/// choice the next of `choices` is taken by the arrow keys and Enter (past the list, the cancel key),
/// every line is clicked on once typed, and a talk that a choice starts is read too.
inline TalkRecord talkTo(int npcNo, std::vector<int> choices, const std::function<void()>& step) {
    TalkRecord out;
    NPCAI* resident = liveResident(npcNo);
    CharMovement* player = localPlayer();
    if (!resident || !player) return out;
    // The resident is free again a moment after the last talk let it go.
    for (int i = 0; i < 300 && resident->talkingTo.get() != 0; ++i) step();
    for (int i = 0; i < 30; ++i) step();
    ConversationManager& runner = *ConversationManager::manage;
    int attempt = 0;
    for (; attempt < 6; ++attempt) {
        standFacing(*player, *resident, 2.f);
        for (int i = 0; i < 10; ++i) step();
        pressInteract(step);
        for (int i = 0; i < 20 && !ConversationManager::IsConversationActive(); ++i) step();
        if (!ConversationManager::IsConversationActive()) continue;
        if (runner.lastConversationTarget.get() == resident) break;
        // Something else stood in the way (a lift, a sign): leave it and try again.
        readThrough(step);
        for (int i = 0; i < 60; ++i) step();
    }
    if (attempt == 6) return out; // busy with something of its own just now: not started
    std::size_t choice = 0;
    int idle = 0;
    for (int frames = 0; frames < 6000; ++frames) {
        if (!ConversationManager::IsConversationActive()) {
            // A choice may start another talk a moment after the first ends; the hand-over window of a
            // sale or a reward asks to be confirmed.
            if (GiftedItemWindow::windowOpen()) {
                if (frames % 30 == 0) tap("enter", step);
                step();
                idle = 0;
                continue;
            }
            if (++idle > 45) {
                out.finished = true;
                break;
            }
            step();
            continue;
        }
        idle = 0;
        const auto note = [&] {
            // Noted once a line shows: until then the runner still names the last talk.
            if (runner.conversationToReadThrough &&
                (out.convos.empty() || out.convos.back() != runner.conversationToReadThrough->name))
                out.convos.push_back(runner.conversationToReadThrough->name);
            if (runner.conversationText && (out.lines.empty() || out.lines.back() != runner.conversationText->text))
                out.lines.push_back(runner.conversationText->text);
        };
        if (runner.inOptionScreen && !runner.optionButtons.empty()) {
            note();
            for (int i = 0; i < 12; ++i) step();
            if (choice < choices.size()) {
                for (int k = 0; k < choices[choice]; ++k) tap("downArrow", step);
                tap("enter", step);
            } else {
                tap("escape", step);
            }
            ++choice;
            for (int i = 0; i < 10 && runner.inOptionScreen; ++i) step();
            continue;
        }
        const bool typed = runner.conversationText && !runner.conversationText->text.empty() &&
                           runner.nextArrowBounce && runner.nextArrowBounce->activeInHierarchy();
        if (typed) {
            note();
            Input::simulate("<Mouse>/leftButton", 1);
            step();
            Input::simulate("<Mouse>/leftButton", 0);
            for (int i = 0; i < 6; ++i) step();
            continue;
        }
        step();
    }
    return out;
}

} // namespace fm::test
