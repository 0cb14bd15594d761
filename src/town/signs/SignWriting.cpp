// Writing on notice boards and spinning fortune wheels. The interact button on a wheel asks the host to
// turn it to an angle drawn by the spinner; on a board, with the sign pen in hand, it opens the writing
// window, and closing the window with changed words sends them to the host. The host checks the tile
// and the text before telling every peer, so a sign shows the same words everywhere.
#include "engine/math/Random.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "town/signs/SignManager.h"
#include "town/signs/WritableSign.h"
#include "ui/buttons/InvButton.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <string>

namespace fm {
namespace check = callcheck;

namespace {

/// The rules of the sign players may write on at tile (x, y), or none. An aquarium's text names the
/// fish inside and is written only by the game as they go in and out.
const TileObjectSettings* writableAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return nullptr;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    if (!rules || !rules->parts.isWritableSign) return nullptr;
    const auto model = TileObjectView::modelOf(*rules);
    return model && model->partIndex("tankFish0") >= 0 ? nullptr : rules;
}

/// A wheel turns; every other writable sign is written on.
bool spinsAt(const TileObjectSettings& rules) {
    const auto model = TileObjectView::modelOf(rules);
    return model && model->partIndex("spin") >= 0;
}

CharPickUp* localHands() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar ? sharer->localChar->object().get<CharPickUp>() : nullptr;
}

} // namespace

int SignManager::penItemId() {
    const Inventory* catalogue = Inventory::instance();
    return catalogue && manage ? catalogue->idOfKey(manage->signWritingPen) : -1;
}

void SignManager::findTileObjectInUseAndUpdate(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    TileObjectView* view = world ? world->findTileObjectInUse(xPos, yPos) : nullptr;
    if (auto* sign = view ? view->get<WritableSign>() : nullptr) sign->updateSignText(xPos, yPos);
}

void SignManager::onStart() {
    for (Object* control : {closeButton.get(), doneButton.get()}) {
        if (!control) continue;
        if (auto* button = control->get<InvButton>())
            button->onButtonPress.subscribe(this, [this] { closeSignWritingWindow(); });
        else if (auto* plain = control->get<Button>())
            plain->clicked.subscribe(this, [this] { closeSignWritingWindow(); });
    }
    if (signWritingWindow) signWritingWindow->setActive(false);
}

void SignManager::openSignWritingWindow(int xPos, int yPos) {
    if (!signWritingWindow || !signInput) return;
    currentlyEditingX = xPos;
    currentlyEditingY = yPos;
    signInput->setText(getSignText(xPos, yPos));
    signWritingWindow->setActive(true);
    signWritingWindowOpen = true;
    signInput->focus();
    if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
}

void SignManager::closeSignWritingWindow() {
    if (!signWritingWindowOpen) return;
    const std::string text = signInput ? signInput->text : std::string();
    if (checkIfSignMessageHasChanged(currentlyEditingX, currentlyEditingY, text))
        if (CharPickUp* hands = localHands()) hands->CmdEditSignDetails(currentlyEditingX, currentlyEditingY, text);
    if (signInput && signInput->focused()) signInput->endEdit();
    if (signWritingWindow) signWritingWindow->setActive(false);
    signWritingWindowOpen = false;
    if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(0.15f);
}

void SignManager::spinSignWheel(int xPos, int yPos) {
    // A whole number of degrees, written as a float's shortest text reads ("90", never "90.000000").
    const int angle = Random::range(0, 360);
    if (CharPickUp* hands = localHands()) hands->CmdEditSignDetails(xPos, yPos, std::to_string(angle));
}

ivec2 CharPickUp::writableSignAhead(bool& spins) const {
    const auto* interact = object().get<CharInteract>();
    const auto* equip = object().get<EquipItemToChar>();
    if (!interact || (equip && equip->isInside())) return {-1, -1};
    const ivec2 at = interact->selectedTile;
    const TileObjectSettings* rules = writableAt(at.x, at.y);
    if (!rules) return {-1, -1};
    spins = spinsAt(*rules);
    if (!spins && (SignManager::penItemId() < 0 || heldItemId() != SignManager::penItemId())) return {-1, -1};
    return at;
}

bool CharPickUp::writeSignAhead() {
    bool spins = false;
    const ivec2 at = writableSignAhead(spins);
    if (at.x < 0 || !SignManager::manage) return false;
    if (spins)
        SignManager::spinSignWheel(at.x, at.y);
    else
        SignManager::manage->openSignWritingWindow(at.x, at.y);
    return true;
}

void CharPickUp::hostEditSignDetails(int xPos, int yPos, std::string message) {
    const auto c = CmdEditSignDetails.name();
    if (!check::tile(c, xPos, yPos) || !check::atMost(c, "text", message.size(), SignManager::kLongestText)) return;
    const TileObjectSettings* rules = writableAt(xPos, yPos);
    if (!rules) {
        check::refuse(c, "the tile holds no sign to write on");
        return;
    }
    if (spinsAt(*rules)) {
        // A wheel's text is its angle, a whole number of degrees.
        const float angle = WritableSign::angleOf(message);
        if (angle < 0 || angle >= 360) {
            check::refuse(c, "a wheel turns to an angle from 0 to 359");
            return;
        }
    } else if (heldItemId() != SignManager::penItemId()) {
        check::refuse(c, "the writer does not hold the sign pen");
        return;
    }
    if (WorldManager* world = WorldManager::instance()) world->onTileChunkHasChanged(xPos, yPos);
    RpcUpdateSignDetails(xPos, yPos, message);
}

void CharPickUp::onUpdateSignDetails(int xPos, int yPos, std::string message) {
    const auto c = RpcUpdateSignDetails.name();
    if (!check::tile(c, xPos, yPos) || !check::atMost(c, "text", message.size(), SignManager::kLongestText)) return;
    SignManager::changeSignDetails(xPos, yPos, message);
}

} // namespace fm
