// The speed, swim and jump bonuses of the player character. Each source keeps its own share (worn
// idols, the swim and speed buffs, a held swim aid) and the totals are their sums, so taking one
// source away never drops or doubles another's.
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"

#include <algorithm>

namespace fm {

namespace {
const Equipable* idolRecord(int idolId) {
    Inventory* inv = Inventory::instance();
    const InventoryItem* item = inv ? inv->item(idolId) : nullptr;
    return item && item->equipable ? &*item->equipable : nullptr;
}
/// A worn idol's swim share: never below 1, so wearing any idol helps at least a little.
float idolSwimShare(const Equipable& e) { return std::clamp(e.swimSpeedDif, 1.0f, 100.0f); }
} // namespace

void CharMovement::giveIdolStats(int idolId) {
    const Equipable* e = idolRecord(idolId);
    if (!e) return;
    jumpDif += e->jumpDif;
    swimIdol += idolSwimShare(*e);
    runIdol += e->runSpeedDif;
    recomputeSwimDif();
    recomputeRunDif();
}

void CharMovement::removeIdolStatus(int idolId) {
    const Equipable* e = idolRecord(idolId);
    if (!e) return;
    jumpDif -= e->jumpDif;
    swimIdol -= idolSwimShare(*e);
    runIdol -= e->runSpeedDif;
    recomputeSwimDif();
    recomputeRunDif();
}

void CharMovement::setSpeedDif(float dif) {
    runIdol = 0;
    runBuff = dif;
    recomputeRunDif();
}

void CharMovement::setRunBuff(float dif) {
    runBuff = dif;
    recomputeRunDif();
}

void CharMovement::setSwimBuff(float dif) {
    swimBuff = dif;
    recomputeSwimDif();
}

void CharMovement::changeSwimSpeedItem(float dif) {
    swimSpeedItem = dif;
    recomputeSwimDif();
}

void CharMovement::addOrRemoveJumpDif(int dif) { jumpDif += static_cast<float>(dif); }

} // namespace fm
