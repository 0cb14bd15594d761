/*
 * Builds a developer menu entry for one creature kind and, when pressed, asks the navigation mesh
 * object to spawn that kind at the local player's tile. `make` dresses a cheat menu button with
 * the kind's name and picture and stores the kind in `animalNo`; `onStart` then ties the click to
 * `spawnAnimal`. The press checks everything it needs first, so a refusal plays a sound and
 * changes nothing.
 */
#include "animals/farm/SpawnAnimalButton.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimalJournal.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "ui/devmenu/CheatMenuButton.h"

namespace fm {

REGISTER_BEHAVIOUR(SpawnAnimalButton)

SpawnAnimalButton* SpawnAnimalButton::make(Object* parent, int kind) {
    CheatMenuButton* look = CheatMenuButton::make(parent, {84, 92}, false);
    Object& o = look->object();
    o.name = "Creature";
    const AnimalManager* animals = AnimalManager::manage;
    // A kind without a template, or whose template has no `AnimalAI`, still gets a button,
    // labelled "?"; pressing it is refused by the same test in `spawnAnimal`.
    const Object* source = animals ? animals->templateOf(kind) : nullptr;
    const AnimalAI* ai = source ? source->get<AnimalAI>() : nullptr;
    if (look->text) look->text->setText(ai ? TransLoaderHalper::ToTrans(ai->animalName) : std::string("?"));
    if (look->icon) showFarmAnimalPicture(*look->icon, kind, -1);
    auto* button = o.add<SpawnAnimalButton>();
    button->animalNo = kind;
    return button;
}

void SpawnAnimalButton::onStart() {
    // A click component already on the object is reused, and one is added only when there is none.
    Button* press = get<Button>() ? get<Button>() : object().add<Button>();
    press->clicked.subscribe(this, [this] { spawnAnimal(); });
}

void SpawnAnimalButton::spawnAnimal() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    SoundManager* sounds = SoundManager::Instance;
    const AnimalManager* animals = AnimalManager::manage;
    const bool known = animals && animals->templateOf(animalNo) && animals->templateOf(animalNo)->get<AnimalAI>();
    // With no network active the press is allowed; with one active, only the host passes.
    if (!known || !nav || !sharer || !sharer->localChar || (Network::isActive() && !Network::isHost())) {
        if (sounds) sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
        return;
    }
    const vec3 at = sharer->localChar->object().position();
    // Kind 3 is passed as 30. A tile is two world units wide, so x = 25.9 becomes 12.95 and is cut
    // to tile 12.
    nav->SpawnAnAnimalOnTile(animalNo * 10, math::truncate(at.x * 0.5f), math::truncate(at.z * 0.5f));
    if (sounds) sounds->play2DSound(sounds->sounds.buttonSound.get());
}

} // namespace fm
