/*
 * Gathers what the world grids hold about one tile into eight text lines with colour tags and puts
 * them on labels. describe does the reading and is static, so it needs no overlay object. On a
 * frame the overlay takes the selected and highlighted tiles from the local player, calls describe
 * and hands the lines to show. A separate switch behaviour turns the overlay object on and off.
 */
#include "world/terrain/TileDebug.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "ui/devmenu/CheatScript.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

namespace fm {

// Set by onCreate and cleared by onDestroy, so it is null while no overlay exists.
TileDebug* TileDebug::debug = nullptr;

namespace {

// The id is checked before it indexes the ground table; an unknown one gives "?".
std::string groundName(const WorldManager& w, int id) {
    return w.validGroundId(id) ? w.tileTypes[static_cast<std::size_t>(id)].name : std::string("?");
}

// Gives "?" when there is no catalogue yet, the id is not a real item or the lookup finds nothing.
std::string itemName(int id) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && catalogue->isRealItem(id) ? catalogue->item(id) : nullptr;
    return item ? item->itemName : std::string("?");
}

// The object a request tile stands for while a guest waits for the host's answer.
constexpr int kRequestTile = 500;

// What the status number means depends on the object: an item id in a changer, a stage in
// something that grows, otherwise a plain number.
std::string statusLine(const WorldManager& w, int x, int y) {
    const int id = w.onTileMap(x, y), s = w.onTileStatusMap(x, y);
    // Empty tiles and request tiles get no rules here and so fall through to the plain status.
    const TileObjectSettings* rules = id >= 0 && id != kRequestTile ? w.settingsOf(id) : nullptr;
    std::string line;
    // The changer is tested first, so an object that also grows shows its item. A changer with a
    // negative status holds no item id and goes on to the next test. Stages count from 0: with 4
    // growthStages the last one reads "3 of 3".
    if (rules && rules->hasChanger && s >= 0)
        line = fmt::format("Changing item ID: {}{}", s, itemName(s));
    else if (rules && rules->growthStages > 0)
        line = fmt::format("Growing: {} of {}", s, rules->growthStages - 1);
    else
        line = fmt::format("Tile Status [{}]", s);
    const BuriedManager* buried = BuriedManager::manage;
    // A buried record wins, as it can name the item; a mound without a record gets its own
    // wording.
    if (const BuriedItem* record = buried ? buried->checkIfBuriedItem(x, y) : nullptr)
        line += fmt::format("| Burried Map = <color=red>{}</color>", itemName(record->itemId));
    else if (id == edits::kBuriedMound)
        line += "| Burried Map = <color=red> Buried item to be generated! </color>";
    else
        line += "| Burried Map = NONE";
    line += fmt::format("| <color=blue> Water = {}</color>", w.waterMap(x, y) ? "True" : "False");
    return line;
}

std::string changeLine(const WorldManager& w, int x, int y) {
    // Changes are kept per chunk, so the tile position is divided down first and the line speaks
    // for the whole chunk, not for this tile alone.
    const int cx = x / WorldManager::chunkSize, cy = y / WorldManager::chunkSize;
    // Without the chunk's general mark the four layer marks are not looked at.
    if (!w.chunkChangedMap(cx, cy)) return "No Change";
    std::string line = "Changed";
    if (w.changedMapOnTile(cx, cy)) line += " [<color=green>On Tile</color>]";
    if (w.changedMapTileType(cx, cy)) line += " [<color=green>Type</color>]";
    if (w.changedMapHeight(cx, cy)) line += " [<color=green>Height</color>]";
    if (w.changedMapWater(cx, cy)) line += " [<color=green>Water</color>]";
    return line;
}

// Skips a label that is not set, and writes only a text that differs, since this runs for all the
// labels on each frame.
void show(Ref<Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

// Without a world, or with (x, y) off the map, all eight lines come back empty.
TileDebug::Lines TileDebug::describe(int x, int y, int hx, int hy) {
    Lines out;
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return out;
    const WorldManager& w = *world;
    // The highlighted tile may lie off the map while the selected one does not; it then reads -1
    // and the other lines are still filled.
    const int highlighted = WorldManager::isPositionOnMap(hx, hy) ? w.onTileMap(hx, hy) : -1;
    out.title = fmt::format("Debug | [{},{}] ={}", hx, hy, highlighted);
    const GenerateMap* generator = GenerateMap::instance();
    out.tilePos = fmt::format("{},{}  |  Biome: {}", x, y, generator ? generator->checkBiomType(x, y) : -1);
    const int ground = w.tileTypeMap(x, y), under = w.tileTypeStatusMap(x, y);
    // A negative id under the ground means that nothing is kept there, so it is not looked up by
    // name.
    out.tileType = fmt::format("Tile Type [{}]<color=yellow> {}</color>    | Under Tile: [{}] {}", ground,
                               groundName(w, ground), under,
                               under < 0 ? std::string("<color=red>Nothing Under</color>")
                                         : "<color=yellow>" + groundName(w, under) + "</color>");
    const int id = w.onTileMap(x, y);
    const TileObjectSettings* rules = w.settingsOf(id);
    // The order decides the wording: empty first, then the request tile, whose own settings name
    // is thus not shown. An id without settings leaves the name blank.
    out.onTileId = fmt::format("Ontile [{}] {}", id,
                               id < 0               ? std::string("<color=red>Empty Tile</color>")
                               : id == kRequestTile ? std::string("<color=red> A request tile from server</color>")
                               : rules              ? "<color=yellow>" + rules->name + "</color>"
                                                    : std::string());
    out.tileHeight = fmt::format("Tile Height [{}]--Rotation: {}", w.heightMap(x, y), w.rotationMap(x, y));
    out.tileStatus = statusLine(w, x, y);
    // Zero means not fenced; any other value is shown as the group id.
    const int pen = w.fencedOffMap(x, y);
    out.bytes = pen != 0 ? fmt::format("Fenced off? : <b><color=green>YUP! - GroupId = {} </color></b>", pen)
                         : std::string("Fenced off? : <b><color=red>No.</color></b>");
    out.chunkChangeText = changeLine(w, x, y);
    return out;
}

void TileDebug::onCreate() { debug = this; }

void TileDebug::onDestroy() {
    // A newer overlay may already have put itself here in onCreate; destroying an older one must
    // not clear that pointer.
    if (debug == this) debug = nullptr;
}

void TileDebug::onDisable() { stopAllRoutines(); }

void TileDebug::onFrame() {
    CharInteract* interact = CharInteract::local();
    if (!interact) return;
    const ivec2 tile = interact->selectedTile;
    if (interact->myEquip && interact->myEquip->isInside()) {
        // House interiors keep grids of their own; only the tile is named here.
        show(title, fmt::format("House tile =  | [{},{}] =", tile.x, tile.y));
        // Empties the other seven labels, or the last island tile's details would stay up beside
        // the house tile.
        for (Ref<Text>* label : {&tilePos, &tileType, &onTileId, &tileHeight, &tileStatus, &bytes, &chunkChangeText})
            show(*label, "");
        return;
    }
    // The labels keep their last text here, since describe would hand back empty lines.
    if (!WorldManager::isPositionOnMap(tile.x, tile.y)) return;
    // Without a highlighter the title names the selected tile.
    ivec2 lit = tile;
    if (interact->tileHighlighter) {
        const vec3 at = interact->tileHighlighter->position();
        // A tile is two world units wide, so the position is halved and rounded, with halves going
        // to the even number: 7 gives 3.5 and tile 4, and 9 gives 4.5 and also tile 4.
        lit = {math::roundHalfEven(at.x * 0.5f), math::roundHalfEven(at.z * 0.5f)};
    }
    const Lines lines = describe(tile.x, tile.y, lit.x, lit.y);
    show(title, lines.title);
    show(tilePos, lines.tilePos);
    show(tileType, lines.tileType);
    show(onTileId, lines.onTileId);
    show(tileHeight, lines.tileHeight);
    show(tileStatus, lines.tileStatus);
    show(bytes, lines.bytes);
    show(chunkChangeText, lines.chunkChangeText);
}

void TileDebugSwitch::onStart() {
    if (overlay) overlay->setActive(false);
}

void TileDebugSwitch::onFrame() {
    // Only the presence of the preference is tested, not its value.
    if (!overlay || !Input::keyPressed(key) || !Preferences::has(CheatScript::cheatsPreference)) return;
    overlay->setActive(!overlay->activeSelf());
}

REGISTER_BEHAVIOUR(TileDebug)
REGISTER_BEHAVIOUR(TileDebugSwitch)

} // namespace fm
