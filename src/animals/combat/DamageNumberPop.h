#pragma once
// DamageNumberPop: the small number that floats up where something lost health. The notification
// service creates it at the hurt object and hands it the amount; it faces the camera, drifts a little
// to one side and removes itself after 3.25 s. Each peer shows its own numbers; nothing is sent.
// The number itself is drawn by a label on the play screen's canvas that follows this object.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Text;

class DamageNumberPop : public Behaviour {
public:
    /// The label's template, made on the play screen when the number starts.
    Ref<Object> labelTemplate;
    /// Seconds the number stays.
    float lifeSeconds = 3.25f;
    /// How far (canvas units) and how fast the label springs up, and how long it fades at the end.
    float risePixels = 56, riseSeconds = 0.8f, fadeSeconds = 0.75f;
    FIELDS(labelTemplate, lifeSeconds, risePixels, riseSeconds, fadeSeconds)

    /// The label showing the number.
    Ref<Text> damageText;
    /// Remaining sideways drift per frame, times 10.
    float leftOrRight = 0;

    void setDamageText(int number);
    void destroySelf();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Ref<Object> label_;
    float age_ = 0;
    void makeLabel();
    void showText(const std::string& shown);
};

} // namespace fm
