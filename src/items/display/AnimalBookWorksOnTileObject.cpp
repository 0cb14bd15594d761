/*
 * Keeps a name tag over a displayed fish or bug in step with the matching book. fitTo attaches the
 * behaviour and tells it which books to answer. While enabled it listens to the manager's two book
 * events, and both handlers end in showTag, which reads the stand's current item afresh and then
 * shows or hides the tag.
 */
#include "items/display/AnimalBookWorksOnTileObject.h"

#include "animals/AnimalManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NameTag.h"
#include "progression/pedia/PediaManager.h"
#include "world/objects/ClothingDisplay.h"

namespace fm {

REGISTER_BEHAVIOUR(AnimalBookWorksOnTileObject)

void AnimalBookWorksOnTileObject::fitTo(Object& shown, ClothingDisplay& stand, bool fishPlace, bool bugPlace) {
    if (!fishPlace && !bugPlace) return;
    // A tag fitted earlier is reused, so fitting the same display again updates its stand and
    // flags without adding a second listener.
    auto* tag = shown.get<AnimalBookWorksOnTileObject>();
    if (!tag) tag = shown.add<AnimalBookWorksOnTileObject>();
    tag->showingObject = Ref<ClothingDisplay>(&stand);
    tag->isFish = fishPlace;
    tag->isBug = bugPlace;
}

void AnimalBookWorksOnTileObject::onEnable() {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals) return;
    bugBook_ = animals->lookAtBugBook.subscribe(this, [this] { openBugBook(); });
    fishBook_ = animals->lookAtFishBook.subscribe(this, [this] { openFishBook(); });
    // A display that comes into view while its book is already open names its catch at once.
    openBugBook();
    openFishBook();
}

void AnimalBookWorksOnTileObject::onDisable() {
    // The manager may be gone by the time a display is disabled; the ids are then just forgotten
    // below.
    if (AnimalManager* animals = AnimalManager::manage) {
        animals->lookAtBugBook.unsubscribe(bugBook_);
        animals->lookAtFishBook.unsubscribe(fishBook_);
    }
    bugBook_ = fishBook_ = 0;
    hideTag();
}

void AnimalBookWorksOnTileObject::openBugBook() {
    if (isBug) showTag(AnimalManager::manage && AnimalManager::manage->bugBookOpen);
}

void AnimalBookWorksOnTileObject::openFishBook() {
    if (isFish) showTag(AnimalManager::manage && AnimalManager::manage->fishBookOpen);
}

void AnimalBookWorksOnTileObject::showTag(bool bookOpen) {
    // The stand's item wins over the stored id. Without a stand, showingId keeps whatever was set
    // on it directly.
    if (showingObject) showingId = showingObject->showingId;
    if (showingId < 0 || !object().activeInHierarchy() || !bookOpen) {
        hideTag();
        return;
    }
    // The tag floats over what is shown: the fish in its water or the bug on its perch.
    Object* over = showingObject && showingObject->fishShown    ? showingObject->fishShown.get()
                   : showingObject && showingObject->myBugModel ? showingObject->myBugModel.get()
                                                                : &object();
    // The tag is made at the first showing and reused after that; hiding only turns it off.
    if (!myNameTag) myNameTag = Ref<NameTag>(NameTag::createFor(*over));
    myNameTag->height = 1.1f;
    myNameTag->turnOn(PediaManager::bookTagText(showingId));
}

void AnimalBookWorksOnTileObject::hideTag() {
    if (myNameTag) myNameTag->turnOff();
}

std::string AnimalBookWorksOnTileObject::shownText() const {
    if (!myNameTag || !myNameTag->object().activeSelf() || !myNameTag->nameText) return {};
    return myNameTag->nameText->text;
}

} // namespace fm
