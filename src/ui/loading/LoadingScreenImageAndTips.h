#pragma once
// LoadingScreenImageAndTips: the picture-and-tip panel of the loading screen. Each time it shows it
// draws one of the loading pictures, fades it in after a moment, then shows a random tip and, when the
// picture has one, its credit line. Leaving, it hides the tip and credit at once and fades the picture.
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace fm {

class LoadingScreenImageAndTips : public Behaviour {
public:
    Ref<UiImage> picture;
    /// The pictures, by address; picture n is entry n - 1.
    std::vector<std::string> pictures;
    /// The credit of picture n is entry n - 1; empty for none.
    std::vector<std::string> imageCredit;
    /// The picture's colour while hidden.
    glm::vec4 fadeOutColour{1, 1, 1, 0};
    Ref<Object> tipBox;
    Ref<Text> tipWords;
    std::vector<std::string> tips;
    Ref<Text> creditText;
    Ref<Object> creditWindow;
    FIELDS(picture, pictures, imageCredit, fadeOutColour, tipBox, tipWords, tips, creditText, creditWindow)

    /// The picture shown (1-based), 0 before any.
    int shownPicture() const { return shown_; }
    /// The credit line for picture n: "Photo by" and the credit, or empty.
    std::string creditLine(int n) const;
    /// The tip and credit hide at once; the picture fades away.
    void fadeAway();

    void onEnable() override;

private:
    Routine fadeInPicture();
    Routine fadeOutPicture();
    int shown_ = 0;
    /// The panel's own draws, apart from the shared generator that play agrees on.
    RandomSource random_{static_cast<std::int32_t>(Time::tickCount())};
};

} // namespace fm
