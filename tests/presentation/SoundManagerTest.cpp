/*
 * Checks the sound service from its table of clips through to the sources that play them. Placed
 * sounds borrow a source from the shared pool myAudios, so the tests watch which sources are busy,
 * what length comes back and whether a source is handed out. Spoken words, the cool-down and the
 * window sounds depend on time and are followed by stepping frames.
 */
#include "PresentationFixture.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace fm::test {
namespace {

using SoundManagerTest = PresentationTest;

TEST_F(SoundManagerTest, TableFillsEveryNamedSoundAndEveryClipRenders) {
    EXPECT_EQ(SoundManager::Instance, sounds);
// Expanded over the list of game sounds, so a sound added to that list is checked too, and a
// failure prints its name.
#define FM_EXPECT_SOUND(n) EXPECT_TRUE(sounds->sounds.n) << #n;
    FM_GAME_SOUNDS(FM_EXPECT_SOUND)
#undef FM_EXPECT_SOUND
    ASSERT_EQ(sounds->alphabet.size(), 26u);
    std::vector<std::string> clips = sounds->alphabet;
    for (const auto& s : sounds->table().sounds) clips.insert(clips.end(), s.clips.begin(), s.clips.end());
    clips.push_back(sounds->table().windowOpen);
    clips.push_back(sounds->table().windowClose);
    // Rendered ahead on the loading worker since the manager started, so no first play renders one.
    Assets::settle(60000);
    for (const auto& address : clips) EXPECT_NE(Audio::clipInBackground(address), nullptr) << address;
    // The ambience loops join the list only after the background check, so they are held just to
    // having a length, not to being rendered ahead.
    for (const std::string* loop : {&sounds->table().riverAmbience, &sounds->table().oceanAmbience,
                                    &sounds->table().nightAmbience, &sounds->table().undergroundAmbience})
        clips.push_back(*loop);
    for (const auto& address : clips) EXPECT_GT(Audio::clip(address).length(), 0.0f) << address;
}

TEST_F(SoundManagerTest, PlacedSoundsStopAtTwentyTwoUnitsFromTheRig) {
    rigObject->setPosition({100, 0, 100});
    ASound* hit = sounds->sounds.impactDamageSound.get();
    AudioSource* used = nullptr;
    EXPECT_GT(sounds->playASoundAtPointAndReturnLength(hit, {122, 0, 100}, &used), 0.0f) << "exactly 22 plays";
    EXPECT_NE(used, nullptr);
    // A non-null dummy that is never dereferenced: the null check below passes only if the refused
    // call itself clears the pointer.
    used = reinterpret_cast<AudioSource*>(1);
    EXPECT_EQ(sounds->playASoundAtPointAndReturnLength(hit, {122.01f, 0, 100}, &used), 0.0f);
    EXPECT_EQ(used, nullptr) << "a dropped sound gives no source";
    // This call returns no source to look at, so a play is recognised by one idle source fewer in
    // the pool.
    int idleBefore = 0;
    for (auto& s : sounds->myAudios) idleBefore += !s->isPlaying();
    sounds->playASoundAtPointWithPitch(hit, {500, 0, 500}, 1);
    int idleAfter = 0;
    for (auto& s : sounds->myAudios) idleAfter += !s->isPlaying();
    EXPECT_EQ(idleAfter, idleBefore - 1) << "the pitched play has no distance gate";
}

TEST_F(SoundManagerTest, BusyPoolDropsTheNewestAndKeepsThePlaying) {
    ASound* longSound = sounds->sounds.teleportCharge.get();
    // One play for each source fills the pool, and no frame runs in between, so none can finish
    // before the extra play is tried.
    for (std::size_t i = 0; i < sounds->myAudios.size(); ++i) sounds->playASoundAtPoint(longSound, {0, 0, 0});
    for (auto& s : sounds->myAudios) EXPECT_TRUE(s->isPlaying());
    AudioSource* used = nullptr;
    EXPECT_EQ(sounds->playASoundAtPointAndReturnLength(longSound, {0, 0, 0}, &used), 0.0f);
    EXPECT_EQ(used, nullptr);
    for (auto& s : sounds->myAudios) EXPECT_TRUE(s->isPlaying()) << "nothing playing is cut";
}

TEST_F(SoundManagerTest, WordsBabbleLettersOnlyAndNeverOverlap) {
    float expected = 0;
    // Each letter lasts a quarter of its clip's length. The whole word then gets between 0.01 and
    // 0.07 s on top, which the two bounds below allow for.
    for (char c : std::string("ABC")) expected += Audio::clip(sounds->alphabet[c - 'A']).length() * 0.25f;
    float t = sounds->getWordTime("a-b c", 1);
    EXPECT_GE(t, expected + 0.01f - 1e-4f) << "the dash and the blank add nothing";
    EXPECT_LE(t, expected + 0.07f + 1e-4f);
    sounds->sayWord("a-b c", {0, 0, 0}, 1);
    sounds->sayWord("zz", {0, 0, 0}, 1);
    EXPECT_TRUE(sounds->sayingAWord);
    int frames = 0;
    while (sounds->sayingAWord && frames < 600) step(), ++frames;
    EXPECT_LT(frames, 600) << "both words finish and clear the flag";
    EXPECT_GT(frames, static_cast<int>(expected * 60)) << "the second word waited for the first";
}

TEST_F(SoundManagerTest, StunnedSoundCoolsDownForATenthOfASecond) {
    EXPECT_TRUE(sounds->canPlayStunnedByLightSound());
    sounds->playStunnedByLightSound();
    EXPECT_FALSE(sounds->canPlayStunnedByLightSound());
    // Three frames are 0.05 s, still inside the tenth of a second; five more make 0.13 s, which is
    // past it.
    step(3);
    EXPECT_FALSE(sounds->canPlayStunnedByLightSound());
    step(5);
    EXPECT_TRUE(sounds->canPlayStunnedByLightSound());
}

TEST_F(SoundManagerTest, VolumesMultiplyAndRaiseTheChangeEvent) {
    int raised = 0;
    sounds->onMasterChange.subscribe([&] { ++raised; });
    // Effects are heard at master x effect, 2 x 0.5 = 1, and the interface at master x interface,
    // 2 x 3 = 6. The event counts the first two setters only.
    sounds->setMasterVolume(2);
    sounds->setSoundEffectVolume(0.5f);
    sounds->setUiVolume(3);
    EXPECT_EQ(raised, 2) << "the interface volume raises nothing";
    EXPECT_FLOAT_EQ(sounds->GetGlobalSoundVolume(), 1);
    EXPECT_FLOAT_EQ(sounds->getUiVolume(), 6);
    sounds->soundOnOpenWindow();
    sounds->soundOnOpenWindow();
    EXPECT_TRUE(sounds->windowOpenSource->isPlaying());
    EXPECT_FLOAT_EQ(sounds->windowOpenSource->volume, 0.6f);
    // Lets the opening sound run out, for at most two seconds, before the closing one is asked
    // for.
    for (int i = 0; i < 120 && sounds->windowOpenSource->isPlaying(); ++i) step();
    sounds->soundOnCloseWindow();
    EXPECT_TRUE(sounds->windowCloseSource->isPlaying());
    sounds->soundOnOpenWindow();
    EXPECT_FALSE(sounds->windowCloseSource->isPlaying()) << "opening cuts the closing sound";
}

} // namespace
} // namespace fm::test
