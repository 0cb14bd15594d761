/*
 * Builds the name card the first time the local player stands within readableFrom of the card's
 * own position, then only switches it on and off. The name is read in onEnable, and onLateFrame
 * shows nothing while it is empty. Hiding the view keeps the card for reuse; destroying the view
 * destroys it.
 */
#include "town/special/ShowTownName.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "town/signs/WritableSign.h"

namespace fm {

REGISTER_BEHAVIOUR(ShowTownName)

void ShowTownName::fitTo(Object& view, std::string_view key, float height) {
    // Other keys get no label. A hall 7 units high puts the card at offset.y 8.
    if (key != "townHall") return;
    auto* label = view.add<ShowTownName>();
    label->offset.y = height + 1.0f;
}

void ShowTownName::onEnable() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    name_ = sharer ? sharer->islandName.get() : std::string();
    if (text_) text_->setText(name_);
}

void ShowTownName::onLateFrame() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Object* reader = sharer && sharer->localChar ? &sharer->localChar->object() : nullptr;
    const bool near =
        reader && !name_.empty() && glm::length(reader->position() - (object().position() + offset)) < readableFrom;
    // makeCard may give none, in which case the next frame near the hall tries again.
    if (near && !card_) {
        Text* words = nullptr;
        card_ = WritableSign::makeCard(object(), offset, words);
        text_ = words;
        if (text_) text_->setText(name_);
    }
    if (card_ && card_->activeSelf() != near) card_->setActive(near);
}

void ShowTownName::onDisable() {
    if (card_) card_->setActive(false);
}

void ShowTownName::onDestroy() {
    if (card_) card_->destroy();
}

} // namespace fm
