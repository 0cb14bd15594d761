/*
 * Sets up and tears down a player's interaction component and tracks the one that belongs to this
 * peer's player. Creation looks up the sibling components; the client start queues removal of the
 * highlighter from other players' copies, while the local start publishes the instance and
 * detaches the highlighter for aiming.
 */
#include "interaction/CharInteract.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/TileHighlighter.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"

namespace fm {

namespace {
CharInteract* localInteract = nullptr;

/// Other peers do not aim: a player's highlighter lives only on its own peer.
Routine dropOthersHighlighter(Ref<CharInteract> interact) {
    // The player may be destroyed during this one-frame wait, so the Ref is tested again before
    // use.
    co_await nextFrame();
    if (interact && !interact->isLocalPlayer() && interact->tileHighlighter) {
        interact->tileHighlighter->destroy();
        interact->tileHighlighter = {};
    }
}
} // namespace

CharInteract* CharInteract::local() { return localInteract; }

void CharInteract::onCreate() {
    myEquip = object().get<EquipItemToChar>();
    myMove = object().get<CharMovement>();
}

void CharInteract::onStartClient() { startRoutine(dropOthersHighlighter(Ref<CharInteract>(this)), "highlighter"); }

void CharInteract::onStartLocalPlayer() {
    localInteract = this;
    startRoutine(HidePreviewInMenuAndConvo(), "HidePreviewInMenuAndConvo");
    // Without a highlighter, the first selection refresh is not scheduled here either.
    if (!tileHighlighter) return;
    tileHighlighter->setParent(nullptr, true);
    tileHighlighter->setRotation(quat(1, 0, 0, 0));
    highLighterChange = tileHighlighter->get<TileHighlighter>();
    if (highLighterChange) {
        TileHighlighter::highlight = highLighterChange.get();
        highLighterChange->myChar = Ref<Object>(&object());
    }
    ScheduleForRefreshSelection = true;
}

void CharInteract::onDestroy() {
    // Leaves the pointer alone if another instance has since replaced it.
    if (localInteract == this) localInteract = nullptr;
    // The local start detached it from the player, so it has to be destroyed separately.
    if (isLocalPlayer() && tileHighlighter) tileHighlighter->destroy();
    if (previewObject) previewObject->destroy();
}

void CharInteract::breakToolReact(std::uint32_t netId) {
    // The player whose tool broke pulls a face on every peer; a player gone meanwhile is skipped.
    NetworkIdentity* found = Network::find(netId);
    if (EquipItemToChar* equip = found ? found->object().get<EquipItemToChar>() : nullptr) equip->breakItemAnimation();
}

REGISTER_BEHAVIOUR(CharInteract)

} // namespace fm
