/*
 * Translates a text box in place, keeping the first non-empty text it finds there as the English
 * key, so a later refresh looks up the English words and not an earlier translation.
 */
#include "ui/text/TranslatedLabel.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "input/phone/TransLoader.h"

namespace fm {

void TranslatedLabel::onEnable() { refresh(); }

void TranslatedLabel::refresh() {
    Text* text = object().get<Text>();
    if (!text) return;
    if (english_.empty()) english_ = text->text;
    text->setText(TransLoaderHalper::ToTrans(english_));
}

void TranslatedLabel::refreshAll() {
    for (TranslatedLabel* label : Scene::current().findObjectsOfType<TranslatedLabel>(true)) label->refresh();
}

REGISTER_BEHAVIOUR(TranslatedLabel)

} // namespace fm
