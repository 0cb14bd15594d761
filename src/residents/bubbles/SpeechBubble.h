#pragma once
// SpeechBubble: one short line said by a resident outside any conversation window, drawn on the
// screen over the speaker's head. The resident's chat component makes it from the bubble template in
// the speech-bubble window and fades it out when its time is up. The bubble breaks its text into
// short lines, glides after the speaker, shrinks as the speaker gets farther from the camera, hides
// when the speaker is out of sight, too far away or inside a building the camera is not in, and fades
// out in a tenth of a second before it removes itself. Nothing here is saved or sent.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/buttons/InvButton.h"

#include <string>

namespace fm {

class SpeechBubble : public Behaviour {
public:
    Ref<Text> bubbleText;
    /// The speaker followed.
    Ref<Object> characterSaying;
    Ref<UiImage> bubbleTail, bubble;
    /// The speaker's first renderer, for the in-view test.
    Ref<MeshRenderer> charRen;
    FIELDS(bubbleText, characterSaying, bubbleTail, bubble, charRen)

    /// A line runs to the first space after this many characters.
    static constexpr int lineLength = 20;
    /// Farther than this from the camera rig a speaker shows no bubble.
    static constexpr float hideDistance = 35;
    /// Within this distance the bubble has its full size; beyond, it shrinks down to a quarter at 32.
    static constexpr float fullSizeDistance = 8, smallestSizeDistance = 32;
    /// Where the bubble is kept while its speaker is out of sight.
    static constexpr glm::vec3 parkedAt{-500, -500, 0};

    /// Shows `text`, broken into lines, over `followChar`, and starts following it.
    void setUpBubble(const std::string& text, Object* followChar);
    /// Fades out over 0.1 s, then the bubble object removes itself.
    void fadeOutAndDestroy();

    /// Breaks `text` at the first space after every run of `lineLength` characters.
    static std::string splitBubbleTextAndPlaceInNewLine(const std::string& text);
    /// The bubble's size for a speaker `distance` units from the camera rig.
    static float scaleForDistance(float distance);

    void moveAndScale();
    void moveInstantly();
    /// True when the speaker is near enough, not hidden indoors and in the main camera's view.
    bool isVisible() const;
    bool isParked() const { return parked_; }
    bool isFading() const { return fading_; }

    void onCreate() override;

private:
    bool parked_ = false, fading_ = false;
    glm::vec4 textColour_{0, 0, 0, 1}, bodyColour_{1}, tailColour_{1};
    Routine follow();
    Routine fadeAndThenDestroy();
    glm::vec3 screenAnchor() const;
    /// The highest a bubble's top may reach on a screen `screenTop` high: below the edge, and below the
    /// banner while one shows.
    static float ceiling(float screenTop);
    float speakerDistance() const;
    void fitToText();
};

/// Shakes a text button's label while the pointer hovers over the button.
class TextButtonWiggle : public Behaviour {
public:
    Ref<Text> myJitter;
    Ref<InvButton> mybutton;
    /// How far the letters shake while hovered, in canvas units.
    float jitterAmount = 1.5f;
    FIELDS(myJitter, mybutton, jitterAmount)

    void onFrame() override;
};

} // namespace fm
