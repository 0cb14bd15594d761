/*
 * Feeds the title screen from stored preferences, a web request and the world's version numbers.
 * Both addresses are looked up as a preference first, with the authored field passed along as the
 * fallback. The notes reach their box later, through the request's callback, while the
 * empty-address check and the version line are redone on each enable.
 */
#include "ui/title/TitleExtras.h"

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "world/grid/WorldManager.h"

namespace fm {

std::string GetPathNotes::notesAddress() const { return Preferences::getString("patchNotesAddress", address); }

std::string GetPathNotes::notesIn(const std::string& page) {
    // The search is case-sensitive: "News Patch 3" gives "Patch 3", while "patch 3" gives an empty
    // string and leaves the box alone.
    const std::size_t at = page.find("Patch");
    return at == std::string::npos ? std::string() : page.substr(at);
}

void GetPathNotes::onStart() { GetText(); }

void GetPathNotes::GetText() {
    const std::string url = notesAddress();
    if (url.empty()) return;
    // The answer can arrive after the title has gone, so the callback holds a Ref and tests it
    // before it touches the box.
    Ref<GetPathNotes> self(this);
    Http::get(url, [self](const HttpResponse& answer) {
        if (!answer.ok()) {
            log::error("patch notes: {}",
                       answer.error.empty() ? fmt::format("status {}", answer.status) : answer.error);
            return;
        }
        log::info("{}", answer.body);
        const std::string notes = notesIn(answer.body);
        if (self && self->textBox && !notes.empty()) self->textBox->setText(notes);
    });
}

std::string OpenUrlButton::address() const { return Preferences::getString("webAddress", URL); }

void OpenUrlButton::onPresOpenURL() {
    if (const std::string url = address(); !url.empty()) Platform::openAddress(url);
}

void OpenUrlButton::onEnable() {
    if (address().empty()) (hideWhenEmpty ? *hideWhenEmpty : object()).setActive(false);
}

void OpenUrlButton::onStart() {
    if (Button* button = object().get<Button>()) button->clicked.subscribe(this, [this] { onPresOpenURL(); });
}

std::string showVersionNumber::versionText() {
    const WorldManager* world = WorldManager::instance();
    // Without a world the last number falls back to 1, so a master version of 4 reads "v.0.4.1".
    return fmt::format("v.0.{}.{}", WorldManager::masterVersionNumber, world ? world->versionNumber : 1);
}

void showVersionNumber::onEnable() {
    Ref<Text> box = showVersionNumberTextBox ? showVersionNumberTextBox : Ref<Text>(object().get<Text>());
    if (box) box->setText(versionText());
}

REGISTER_BEHAVIOUR(GetPathNotes)
REGISTER_BEHAVIOUR(OpenUrlButton)
REGISTER_BEHAVIOUR(showVersionNumber)

} // namespace fm
