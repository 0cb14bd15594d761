#pragma once
// ObjectTables: loads the tile object rules (data/objects/*.json) and the ground types
// (data/grounds/*.json) into WorldManager's tables. Ids are saved and sent, so every reserved number
// has a row; numbers no row claims become inert rows that nothing ever offers. Broken data is refused
// with a message naming file and entry.
#include "engine/core/List.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fm {

class ObjectTables {
public:
    static constexpr int objectRows = 1700;
    static constexpr int groundRows = 45;

    static void load(List<TileObjectSettings>& objects, List<TileTypes>& grounds);
    /// The id of an object or ground row by key, or -1 when no row has it.
    static int objectId(std::string_view key);
    static int groundId(std::string_view key);
};

class Json;
/// The rows of a data file (a JSON list of objects), each with its entry name (its key, or "row N").
struct DataRows {
    std::shared_ptr<Json> document;
    std::vector<std::pair<const Json*, std::string>> rows;
};
DataRows dataRows(const std::string& address);

/// "74b84e" to a linear-free 0..1 colour; malformed text gives magenta so it shows.
glm::vec3 hexColour(std::string_view hex);

} // namespace fm
