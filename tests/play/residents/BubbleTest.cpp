// A resident's speech bubble in the running game: it breaks its line, follows its speaker, shrinks
// with distance, hides when the speaker is too far or indoors while the camera is out, makes way or
// not for a newer line as asked, and fades away when its time is up. The screenshots show it.
#include "../player/PlayerStage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "looks/body/CharacterBody.h"
#include "presentation/camera/CameraController.h"
#include "residents/bubbles/NPCChatBubble.h"
#include "residents/bubbles/SpeechBubble.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(SpeechBubble, BreaksALineAtTheFirstSpaceAfterItsTwentiethCharacter) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"Twenty letters here! and more", "Twenty letters here!\nand more"},   // 21st is a space
        {"abcdefghijklmnopqrstuvwxy more", "abcdefghijklmnopqrstuvwxy\nmore"}, // breaks at the 26th
        {"Short and sweet.", "Short and sweet."},                              // 20 or fewer
        {"Nospacesatallinthislongishline", "Nospacesatallinthislongishline"},  // never split
        {"Good morning! The tide is out and the crabs are busy today.",
         "Good morning! The tide\nis out and the crabs\nare busy today."},
    };
    for (const Case& c : cases) EXPECT_EQ(SpeechBubble::splitBubbleTextAndPlaceInNewLine(c.text), c.shown) << c.text;
}

TEST(SpeechBubble, ShrinksWithDistanceDownToAQuarter) {
    const std::pair<float, float> cases[] = {{0, 1}, {4, 1}, {7.9f, 1}, {8, 1}, {16, 0.5f}, {32, 0.25f}, {100, 0.25f}};
    for (auto [distance, scale] : cases) EXPECT_FLOAT_EQ(SpeechBubble::scaleForDistance(distance), scale) << distance;
}

class BubbleStage {
public:
    BubbleStage() : stage_(2026, true) {}
    bool ready() { return stage_.ready(); }
    Game& game() { return stage_.game(); }
    PlayerStage& stage() { return stage_; }

    /// A resident-like speaker with a body and a bubble voice, `ahead` units in front of the camera rig.
    NPCChatBubble& speaker() {
        if (!speaker_) {
            Scene& scene = Scene::current();
            Object* o = scene.create("BubbleSpeaker");
            Object* body = scene.create("Body", o);
            body->add<CharacterBody>();
            auto* bubble = o->add<NPCChatBubble>();
            bubble->speechBubbleTemplate.reset(const_cast<Object*>(scene.findTemplate("SpeechBubble")));
            speaker_.reset(bubble);
        }
        return *speaker_;
    }
    void placeAhead(float ahead, float height = 0) {
        Object& rig = CameraController::control->object();
        glm::vec3 along = stage_.player().object().position() - CameraController::control->cameraTrans->position();
        along.y = 0;
        along = glm::length(along) > 0.01f ? glm::normalize(along) : glm::vec3(0, 0, 1);
        glm::vec3 at = rig.position() + along * ahead;
        at.y = height == 0 ? stage_.player().object().position().y : height;
        speaker_->object().setPosition(at);
    }
    SpeechBubble* shown() { return speaker_ ? speaker_->myCurrentBubble.get() : nullptr; }
    /// The size a bubble should have at the speaker's distance from the camera rig now.
    float expectedScale() {
        return SpeechBubble::scaleForDistance(
            glm::distance(CameraController::control->object().position(), speaker_->object().position()));
    }

private:
    PlayerStage stage_;
    Ref<NPCChatBubble> speaker_;
};

TEST(ResidentBubble, WrapsFollowsShrinksHidesIndoorsAndFades) {
    FaultWatch faults;
    BubbleStage s;
    ASSERT_TRUE(s.ready());
    Game& game = s.game();
    s.stage().shareWorld(30);
    NPCChatBubble& speaker = s.speaker();
    s.placeAhead(5);
    game.stepUnseen(5);

    speaker.tryAndTalk("Morning! The tide is out and the crabs are ever so busy today.", 8, false);
    SpeechBubble* bubble = s.shown();
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(bubble->bubbleText->text.find('\n'), std::string::npos) << "a long line is broken";
    game.stepUnseen(3);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_FALSE(bubble->isParked());
    const float nearScale = bubble->object().localScale().x;
    EXPECT_NEAR(nearScale, s.expectedScale(), 0.02f);
    EXPECT_GT(nearScale, 0.8f);
    game.step(1);
    game.screenshot("resident-bubble-near");

    // A line without override waits its turn: the shown bubble stays.
    speaker.tryAndTalk("Not now.", 2, false);
    EXPECT_EQ(s.shown(), bubble);

    // Farther off it shrinks; beyond 35 units it is parked off screen.
    s.placeAhead(16);
    game.stepUnseen(3);
    EXPECT_NEAR(bubble->object().localScale().x, s.expectedScale(), 0.02f);
    EXPECT_LT(bubble->object().localScale().x, nearScale * 0.7f);
    game.step(1);
    game.screenshot("resident-bubble-far");
    s.placeAhead(40);
    game.stepUnseen(2);
    EXPECT_TRUE(bubble->isParked());

    // Inside a building (below the ground) while the camera is out: hidden, then back when it comes out.
    s.placeAhead(5, -20);
    game.stepUnseen(2);
    EXPECT_TRUE(bubble->isParked()) << "a speaker indoors shows no bubble to a camera outdoors";
    s.placeAhead(5);
    game.stepUnseen(2);
    EXPECT_FALSE(bubble->isParked());
    auto* rect = bubble->get<UiRect>();
    glm::vec2 before = rect->worldPosition();
    EXPECT_GT(before.x, 0);
    EXPECT_GT(before.y, 0);

    // A line with override replaces it at once; the old one fades and is gone within a few frames.
    Ref<SpeechBubble> old(bubble);
    speaker.tryAndTalk("Oh! Hello there!", 1, true);
    EXPECT_NE(s.shown(), bubble);
    EXPECT_TRUE(old->isFading());
    EXPECT_TRUE(game.waitForUnseen([&] { return !old; }, 12)) << "the fade takes a tenth of a second";

    // Its time up, the newer one fades out too and the speaker is free to talk again.
    Ref<SpeechBubble> newer(s.shown());
    EXPECT_TRUE(game.waitForUnseen([&] { return !newer; }, 90));
    EXPECT_EQ(s.shown(), nullptr);
}

} // namespace
} // namespace fm::test
