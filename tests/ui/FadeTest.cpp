// The black overlay's fades and the day-start date card: reversing a fade starts from the far end,
// setting black stops every fade, and the card reads the calendar and always hides when faded out.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "ui/fades/FadeBlackness.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Steps the black overlay and its date card through time in frames of a tenth of a second. With a
// fade time of one second a fade needs about ten frames, so the tests run twelve to be past its
// end. The overlay's image holds the colour that the fades change, while the card's three lines
// are separate texts under the same object, faded by routines that a test starts itself.
class Fade : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Object* o = Scene::current().create("Black");
        image = o->add<UiImage>();
        image->color = {0, 0, 0, 0};
        for (Ref<Text>* line : {&dayLine, &seasonLine, &yearLine})
            *line = Ref<Text>(Scene::current().create("Line", o)->add<Text>());
        fade = o->add<FadeBlackness>();
        fade->fadeTime = 1;
        fade->dayText = dayLine;
        fade->seasonText = seasonLine;
        fade->yearText = yearLine;
        frames(1);
    }
    void TearDown() override { Scene::current().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(0.1f);
    }
    test::FaultWatch faults;
    UiImage* image = nullptr;
    FadeBlackness* fade = nullptr;
    Ref<Text> dayLine, seasonLine, yearLine;
};

TEST_F(Fade, ReversingStartsFromTheFarEndAndEndsClearAndOff) {
    fade->fadeIn();
    frames(12);
    EXPECT_FLOAT_EQ(image->color.w, 1) << "the last colour of a fade in is opaque black";
    EXPECT_TRUE(image->enabled());
    fade->fadeOut();
    frames(3);
    fade->fadeIn();
    // Three frames of fading out leave the overlay mostly black, so continuing from there would
    // give a far higher alpha. The tolerance of 0.11 leaves room for one step of 0.1.
    EXPECT_NEAR(image->color.w, 0, 0.11f) << "a fade in starts from the clear colour, not the colour reached";
    frames(12);
    fade->fadeOut();
    frames(12);
    EXPECT_FALSE(image->enabled()) << "a finished fade out switches the overlay off";
    EXPECT_FALSE(image->raycastTarget);
}

TEST_F(Fade, SetBlackStopsEitherFade) {
    for (bool fadingIn : {true, false}) {
        fadingIn ? fade->fadeIn() : fade->fadeOut();
        frames(3);
        fade->setBlack();
        // Long enough for a fade that had survived setBlack to finish; a surviving fade out would
        // have switched the image off.
        frames(12);
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->color, glm::vec4(0, 0, 0, 1)) << (fadingIn ? "during a fade in" : "during a fade out");
    }
}

TEST_F(Fade, DateCardReadsTheCalendar) {
    // Day 3 of week 2 is one full week plus three, the 10th; day 7 of week 4 is 21 + 7, the 28th.
    const auto lines = FadeBlackness::dateLines(3, 2, 2, 2);
    EXPECT_EQ(lines.day, "Wednesday 10");
    EXPECT_EQ(lines.season, "Autumn");
    EXPECT_EQ(lines.year, "Year 2");
    EXPECT_EQ(FadeBlackness::dateLines(7, 4, 1, 1).day, "Sunday 28");
    EXPECT_EQ(FadeBlackness::dateLines(1, 1, 4, 3).season, "Spring");
}

TEST_F(Fade, CardFadesOutWholeEvenWhenCutShort) {
    EXPECT_FALSE(dayLine->object().activeSelf()) << "no card outside the day change";
    fade->startRoutine(fade->fadeInDateText());
    frames(2);
    EXPECT_TRUE(yearLine->object().activeSelf());
    EXPECT_GT(yearLine->color.w, 0);
    EXPECT_EQ(dayLine->color.w, 0) << "the day waits for the year";
    // Starts only two frames into the fade in, while the day line is still clear. Each line must
    // end switched off, however far it had come.
    fade->startRoutine(fade->fadeOutDateText());
    frames(10);
    fade->stopAllRoutines();
    for (const Ref<Text>& line : {dayLine, seasonLine, yearLine}) EXPECT_FALSE(line->object().activeSelf());
}

} // namespace
} // namespace fm
