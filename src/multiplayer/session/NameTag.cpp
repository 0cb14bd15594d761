/*
 * Makes the floating labels, finds the one that belongs to a target and keeps each at its height
 * every late frame. The tag and the WorldLabel on the same object work together: the label holds
 * the target, and this code sets its offset and destroys the tag once that target is gone.
 */
#include "multiplayer/session/NameTag.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "ui/options/OptionsMenu.h"

namespace fm {

NameTag* NameTag::createFor(Object& target) {
    Scene& scene = Scene::current();
    // The tags' own canvas stands at the top of the scene; the options page has a row of that name too.
    Object* canvas = nullptr;
    for (Object* root : scene.roots())
        if (root->name == "NameTags") canvas = root;
    if (!canvas) canvas = scene.findByName("NameTags", true);
    const Object* source = scene.findTemplate("NameTag");
    if (!canvas || !source) fail("a name tag needs the NameTags canvas and the NameTag template");
    Object& tag = *scene.instantiate(*source, canvas);
    auto* label = tag.get<WorldLabel>();
    if (!label) fail("the NameTag template has no WorldLabel");
    label->target.reset(&target);
    NameTag* self = tag.get<NameTag>();
    if (!self) fail("the NameTag template has no NameTag");
    self->label_.reset(label);
    // A new tag stays hidden until turnOn gives it words.
    self->turnOff();
    // The option is switched while tags already float: each follows it.
    if (OptionsMenu::options)
        OptionsMenu::options->nameTagSwitch.subscribe(self, [self] {
            // turnOff leaves the text in place, so switching the option back on restores the same
            // name; a tag never given one stays hidden.
            if (OptionsMenu::options->nameTagsOn && !self->text_.empty())
                self->turnOn(self->text_);
            else
                self->turnOff();
        });
    return self;
}

NameTag* NameTag::forTarget(Object& target) {
    for (NameTag* tag : Scene::current().findObjectsOfType<NameTag>(true)) {
        const WorldLabel* label = tag->get<WorldLabel>();
        // A tag already due for destruction is passed over, since the caller would be left with
        // one about to vanish.
        if (label && label->target.get() == &target && !tag->object().destroyPending()) return tag;
    }
    return createFor(target);
}

void NameTag::turnOn(const std::string& newText) {
    text_ = newText;
    if (nameText) nameText->setText(newText);
    object().setActive(true);
    enableMeshes();
}

void NameTag::turnOff() { object().setActive(false); }

void NameTag::enableMeshes() {
    if (nameText) nameText->setEnabled(true);
    if (boxTextRen) boxTextRen->setEnabled(true);
}

void NameTag::onLateFrame() {
    if (!label_) label_.reset(get<WorldLabel>());
    if (!label_) return;
    if (!label_->target) {
        object().destroy(); // its player left
        return;
    }
    // The offset adds to the target's own height, so subtracting that height cancels it: a fish at
    // -0.5 gets 1.5, which puts its tag at 1.
    const float over = isFishTag ? 1.0f - label_->target->position().y : height;
    label_->worldOffset = {0, over, 0};
}

REGISTER_BEHAVIOUR(NameTag)

} // namespace fm
