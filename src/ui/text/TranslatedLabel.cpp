#include "ui/text/TranslatedLabel.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "input/phone/TransLoader.h"

namespace fm {

void TranslatedLabel::onEnable() {
    Text* text = object().get<Text>();
    if (!text) return;
    if (english_.empty()) english_ = text->text;
    text->setText(TransLoaderHalper::ToTrans(english_));
}

REGISTER_BEHAVIOUR(TranslatedLabel)

} // namespace fm
