/*
 * Keeps the tile texts in one list and answers lookups by scanning it for a matching tile or
 * chunk. Edits go through find first, so changeSignDetails overwrites a tile's record instead of
 * adding a second one, then has the shown object redraw. Saving copies the whole list out; loading
 * feeds the records back one by one through that same edit path.
 */
#include "town/signs/SignManager.h"

#include "engine/scene/Registry.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

SignManager* SignManager::manage = nullptr;

void SignManager::onCreate() {
    manage = this;
    SignSave::registerRecord();
}

void SignManager::onDestroy() {
    // A newer manager that has already taken over the pointer keeps it.
    if (manage == this) manage = nullptr;
}

// The result points into the vector, so use it at once: adding or erasing a record can leave it
// dangling.
SignDetails* SignManager::find(int xPos, int yPos) {
    if (!manage) return nullptr;
    auto it = std::find_if(manage->allSigns.begin(), manage->allSigns.end(),
                           [&](const SignDetails& s) { return s.xPos == xPos && s.yPos == yPos; });
    return it == manage->allSigns.end() ? nullptr : &*it;
}

std::string SignManager::getSignText(int xPos, int yPos) {
    const SignDetails* sign = find(xPos, yPos);
    return sign ? sign->signSays : std::string();
}

void SignManager::changeSignDetails(int xPos, int yPos, const std::string& message) {
    if (!manage || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const std::string text = message.substr(0, kLongestText);
    if (SignDetails* sign = find(xPos, yPos))
        sign->signSays = text;
    else
        manage->allSigns.push_back(SignDetails{text, xPos, yPos});
    findTileObjectInUseAndUpdate(xPos, yPos);
}

void SignManager::removeSignAtPos(int xPos, int yPos) {
    if (!manage) return;
    std::erase_if(manage->allSigns, [&](const SignDetails& s) { return s.xPos == xPos && s.yPos == yPos; });
}

bool SignManager::checkIfSignMessageHasChanged(int xPos, int yPos, const std::string& message) {
    const SignDetails* sign = find(xPos, yPos);
    // A tile without a record counts as changed even when the message is empty.
    return !sign || sign->signSays != message;
}

namespace {
bool inChunk(const SignDetails& sign, int chunkX, int chunkY) {
    const int size = WorldManager::chunkSize;
    // Lower edges are inside and upper edges outside, so neighbouring chunks never share a sign.
    // Were the size 10, chunk (20, 30) would hold x 20 to 29 and y 30 to 39.
    return sign.xPos >= chunkX && sign.yPos >= chunkY && sign.xPos < chunkX + size && sign.yPos < chunkY + size;
}
} // namespace

bool SignManager::areThereSignsInThisChunk(int chunkX, int chunkY) {
    return manage && std::any_of(manage->allSigns.begin(), manage->allSigns.end(),
                                 [&](const SignDetails& s) { return inChunk(s, chunkX, chunkY); });
}

std::vector<SignDetails> SignManager::collectSignsInChunk(int chunkX, int chunkY) {
    std::vector<SignDetails> out;
    if (manage)
        for (const SignDetails& sign : manage->allSigns)
            if (inChunk(sign, chunkX, chunkY)) out.push_back(sign);
    return out;
}

void SignSave::saveSigns() {
    savedSigns = SignManager::manage ? SignManager::manage->allSigns : std::vector<SignDetails>{};
}

// When a tile is named twice, the later record wins, because each one overwrites the text before
// it.
void SignSave::loadSigns() const {
    // A damaged file may name a tile off the island or one tile twice; each tile keeps one text.
    for (const SignDetails& sign : savedSigns)
        if (WorldManager::isPositionOnMap(sign.xPos, sign.yPos))
            SignManager::changeSignDetails(sign.xPos, sign.yPos, sign.signSays);
}

void SignSave::registerRecord() {
    SaveRecordRegistry::add<SignSave>(
        "signs", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](SignSave& record) { record.saveSigns(); }, [](const SignSave& record) { record.loadSigns(); });
}

REGISTER_BEHAVIOUR(SignManager)

} // namespace fm
