#pragma once
// TranslatedLabel: a label of a window written in English in data, shown in the device's language.
// It keeps the English text and looks it up each time the label is shown, so a language loaded after
// the window was built still reaches it.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class TranslatedLabel : public Behaviour {
public:
    void onEnable() override;

private:
    std::string english_;
};

} // namespace fm
