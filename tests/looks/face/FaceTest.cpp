/*
 * Follows a face through blinking, emotions, words and tiredness by stepping frames and reading
 * its lid pose and mouth cell. EyesScript runs these as routines over time, so many checks depend
 * on the exact or least number of frames between a call and a reading. The last two tests go
 * through AnimateCharFace, the relay that passes animation events to the face and sets the
 * animator's Emotion number.
 */
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "looks/body/BodyFixture.h"
#include "looks/face/AnimateCharFace.h"
#include "looks/face/EyesScript.h"
#include "player/CharMovement.h"
#include "support/FreshScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm {
namespace {

class FaceTest : public test::FreshSceneTest {};

TEST_F(FaceTest, RestartedBlinkingShowsTheEyesOpeningFromClosed) {
    test::BodyFixture f;
    EyesScript& face = f.face();
    face.setSleeping();
    EXPECT_FALSE(face.blinking());
    // Opening takes nine frames, as the sequence below shows, so a blink routine still running
    // would have opened the eyes within these 20.
    f.frames(20);
    EXPECT_EQ(face.lidPose(), LidPose::Closed) << "sleeping eyes stay shut";
    face.stopEmotion();
    // The first entry is read before a frame has passed, which with the ten in the loop makes
    // eleven. Closed fills entries 0 to 2, Half 3 to 5, Quarter 6 to 8, and Open starts at 9.
    std::vector<LidPose> seen{face.lidPose()};
    for (int i = 0; i < 10; ++i) {
        f.frames(1);
        seen.push_back(face.lidPose());
    }
    std::vector<LidPose> expected{LidPose::Closed,  LidPose::Closed, LidPose::Closed,  LidPose::Half,
                                  LidPose::Half,    LidPose::Half,   LidPose::Quarter, LidPose::Quarter,
                                  LidPose::Quarter, LidPose::Open,   LidPose::Open};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(face.blinking());
}

TEST_F(FaceTest, DisablingTheFaceStopsItsRoutinesAndEnablingOpensTheEyesAgain) {
    test::BodyFixture f;
    EyesScript& face = f.face();
    // Crying puts a routine in currentEmotion, so that disabling has an emotion to stop as well as
    // the blinking.
    face.setFaceCrying();
    face.setEnabled(false);
    EXPECT_FALSE(face.blinking());
    EXPECT_FALSE(face.currentEmotion.running());
    face.setEnabled(true);
    EXPECT_TRUE(face.blinking());
    // Read with no frame in between, this is the pose that enabling itself sets.
    EXPECT_EQ(face.lidPose(), LidPose::Closed) << "the eyes open again from closed";
}

TEST_F(FaceTest, RepeatingAnEmotionChangesNothingAndAQuestionKeepsTheEyes) {
    test::BodyFixture f;
    EyesScript& face = f.face();
    face.setFaceLaughing();
    EXPECT_EQ(face.lidPose(), LidPose::Happy);
    f.frames(6);
    EXPECT_NE(face.mouthCell(), MouthCell::Rest) << "the laugh opens the mouth";
    // Shown again while shown: the lids set by hand are left alone.
    face.setEyesOpen();
    face.setFaceLaughing();
    EXPECT_EQ(face.lidPose(), LidPose::Open);

    face.stopEmotion();
    // Twelve frames cover the nine the eyes need to open, so the question is asked of open,
    // blinking eyes.
    f.frames(12);
    ASSERT_TRUE(face.blinking());
    face.setFaceQuestion();
    EXPECT_EQ(face.playingCurrentEmotion, Emotion::Question);
    // Unlike the emotions in the table of the next test, a question leaves the blink routine
    // running and the lids as they were.
    EXPECT_TRUE(face.blinking());
    EXPECT_EQ(face.lidPose(), LidPose::Open);
}

TEST_F(FaceTest, EachEmotionShowsItsLidsAndStoppingRestsTheMouth) {
    struct Case {
        Emotion emotion;
        LidPose lids;
    };
    const Case cases[] = {{Emotion::Laughing, LidPose::Happy},  {Emotion::Crying, LidPose::Sad},
                          {Emotion::Thinking, LidPose::Half},   {Emotion::Glee, LidPose::Happy},
                          {Emotion::Shocked, LidPose::Shocked}, {Emotion::Worried, LidPose::Sad},
                          {Emotion::Proud, LidPose::Angry},     {Emotion::Shy, LidPose::Half},
                          {Emotion::Sigh, LidPose::Sad},        {Emotion::Pumped, LidPose::Angry}};
    test::BodyFixture f;
    EyesScript& face = f.face();
    for (const Case& c : cases) {
        face.showEmotion(c.emotion);
        f.frames(3);
        EXPECT_EQ(face.lidPose(), c.lids) << static_cast<int>(c.emotion);
        EXPECT_FALSE(face.blinking()) << static_cast<int>(c.emotion);
        face.stopEmotion();
        // No frame runs after stopEmotion, so the mouth has to be at rest as soon as the call
        // returns.
        EXPECT_EQ(face.mouthCell(), MouthCell::Rest);
        EXPECT_EQ(face.playingCurrentEmotion, Emotion::None);
        f.frames(130); // quick mouths started by some emotions run out
    }
}

TEST_F(FaceTest, OutOfStaminaTheFaceTiresAtTheNextBlinkAndRecoversTheSameWay) {
    test::BodyFixture f;
    auto* move = f.player->add<CharMovement>();
    // The component is used here only for the stamina value that the face reads.
    move->setEnabled(false);
    // The face finds its player on its first frame; this one was made before the movement.
    f.face().myChar = move;
    // The eyes finish opening first, so the stamina change falls in the pause before the next
    // blink.
    f.frames(12);
    EyesScript& face = f.face();
    move->stamina = 0;
    f.frames(1);
    EXPECT_FALSE(face.tired) << "not at once";
    // The length of the pause is not fixed in the test, so it waits up to 480 frames, eight
    // seconds at sixty a second.
    EXPECT_TRUE(f.waitFor([&] { return face.tired; }, 60 * 8)) << "at the end of the blink pause";
    f.frames(30);
    // A tired face moves between poses and mouth cells, and the frame looked at may fall on either
    // of the two.
    EXPECT_TRUE(face.lidPose() == LidPose::Half || face.lidPose() == LidPose::Closed);
    EXPECT_TRUE(face.mouthCell() == MouthCell::Wide0 || face.mouthCell() == MouthCell::Wide1) << "heavy breathing";
    move->stamina = 40;
    EXPECT_TRUE(f.waitFor([&] { return !face.tired; }, 60 * 8));
    EXPECT_TRUE(f.waitFor([&] { return face.lidPose() == LidPose::Open; }, 30));

    // A resident's face has no player and never tires.
    Object* resident = Scene::current().create("resident head");
    auto* residentFace = resident->add<EyesScript>();
    f.frames(2);
    EXPECT_FALSE(residentFace->needsTiredFace());
}

TEST_F(FaceTest, BlinkingAndTalkingLeaveTheSharedRandomSequenceAlone) {
    test::BodyFixture f;
    Random::seed(77);
    // This draw records what the seed gives first. After reseeding, the same value must come out
    // once 12 words and 720 frames have passed; a single draw by the face from the shared sequence
    // would shift it.
    const float expected = Random::value();
    Random::seed(77);
    for (int i = 0; i < 12; ++i) {
        f.face().sayWord();
        // Sixty frames are ample for a word to finish, so each of the twelve calls starts a new
        // one.
        f.frames(60);
    }
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(FaceTest, AWordRunsToTheEndBeforeAnotherStarts) {
    test::BodyFixture f;
    EyesScript& face = f.face();
    face.sayWord();
    f.frames(3);
    EXPECT_TRUE(face.sayingWord.running());
    EXPECT_NE(face.mouthCell(), MouthCell::Rest);
    // This call comes three frames into the word. After twelve more frames the first word is done,
    // and a restarted or queued one would still be showing.
    face.sayWord();
    f.frames(12);
    EXPECT_FALSE(face.sayingWord.running()) << "one word is eight short cells; a second call did not extend it";
    EXPECT_EQ(face.mouthCell(), MouthCell::Rest);
    // Once the word has ended, a new call is accepted again.
    face.sayWord();
    f.frames(2);
    EXPECT_TRUE(face.sayingWord.running());
}

TEST_F(FaceTest, TheLockLetsOnlyBypassingEventsThroughAndTheSameEmoteKeepsTheFace) {
    test::BodyFixture f;
    auto* relay = f.bodyObject->get<AnimateCharFace>();
    ASSERT_NE(relay, nullptr);
    EyesScript& face = f.face();
    ASSERT_TRUE(relay->emotionsLocked);
    // The argument decides whether the event passes the lock: 0 is held back and 1 goes through.
    relay->setFaceCrying(0);
    EXPECT_EQ(face.playingCurrentEmotion, Emotion::None);
    relay->setFaceCrying(1);
    EXPECT_EQ(face.playingCurrentEmotion, Emotion::Crying);

    // Setting an emote number also lifts the lock, so the number reaches the animator and later
    // events are no longer held back.
    relay->setEmotionNo(3);
    EXPECT_FALSE(relay->emotionsLocked);
    EXPECT_EQ(f.animator->getInt("Emotion"), 3);
    // The face is set directly, past the relay, to give the next two calls something to stop:
    // number 3 again leaves it crying, while number 4 clears it.
    face.setFaceCrying();
    relay->setEmotionNo(3);
    EXPECT_EQ(face.playingCurrentEmotion, Emotion::Crying) << "the same number does not stop the face";
    relay->setEmotionNo(4);
    EXPECT_EQ(face.playingCurrentEmotion, Emotion::None);
    EXPECT_EQ(f.animator->getInt("Emotion"), 4);
}

TEST_F(FaceTest, AnEmoteClipDrivesTheFaceThroughItsEvents) {
    test::BodyFixture f;
    auto* relay = f.bodyObject->get<AnimateCharFace>();
    relay->setEmotionNo(1); // laughing
    // The test never sets the face itself; the frames let the animator enter the clip and its
    // events bring the laugh.
    f.frames(20);
    EXPECT_EQ(f.animator->currentState(3), "Emote_1");
    EXPECT_EQ(f.face().playingCurrentEmotion, Emotion::Laughing);
    relay->stopEmotions();
    f.frames(30);
    EXPECT_EQ(f.animator->currentState(3), "None");
    EXPECT_EQ(f.face().playingCurrentEmotion, Emotion::None);
}

} // namespace
} // namespace fm
