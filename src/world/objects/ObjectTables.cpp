/*
 * Fills two tables from folders of JSON rows and answers key lookups against them. For each table,
 * loadFolder runs every file through dataRows, checks each row and stores it at the index equal to
 * its id, so a row is later reached by plain indexing. The same pass fills a key-to-id map kept in
 * this file, which objectId and groundId search; before load has run they find nothing and give
 * -1. The first bad row throws a DataError and ends the load.
 */
#include "world/objects/ObjectTables.h"

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"

#include <map>

namespace fm {
namespace {

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string for each lookup.
std::map<std::string, int, std::less<>>& objectKeys() {
    static std::map<std::string, int, std::less<>> keys;
    return keys;
}
std::map<std::string, int, std::less<>>& groundKeys() {
    static std::map<std::string, int, std::less<>> keys;
    return keys;
}

/// What is wrong with an object row's stage models: they must name one existing model for each stage.
std::string stageModelsProblem(const TileObjectSettings& row) {
    // No stage models at all is allowed; once one is named, the count has to equal growthStages,
    // so 3 names for 4 stages is refused.
    if (row.stageModels.empty()) return {};
    if (static_cast<int>(row.stageModels.size()) != row.growthStages)
        return fmt::format("{} stage models for {} growth stages", row.stageModels.size(), row.growthStages);
    for (const std::string& name : row.stageModels)
        if (!Assets::exists("objects/models/" + name + ".json") && !Assets::exists("models/" + name + ".json"))
            return fmt::format("stage model '{}' does not exist", name);
    return {};
}
/// What is wrong with an object row's seasonal looks: at most four, each "" or an existing model.
std::string seasonLooksProblem(const TileObjectSettings& row) {
    // Fewer than four looks pass, and an empty name in the list passes too; only a name that is
    // given must exist in one of the two folders.
    if (row.seasonLooks.size() > 4) return fmt::format("{} seasonal looks for four seasons", row.seasonLooks.size());
    for (const std::string& name : row.seasonLooks)
        if (!name.empty() && !Assets::exists("models/seasons/" + name + ".json") &&
            !Assets::exists("objects/models/" + name + ".json"))
            return fmt::format("seasonal look '{}' does not exist", name);
    return {};
}
/// What is wrong with an object row's places on top: a few at most, and a thing set on furniture
/// carries nothing itself (nothing would show what sits on it).
std::string placesOnTopProblem(const TileObjectSettings& row) {
    if (row.placedPositions.size() > static_cast<std::size_t>(TileObjectSettings::kMostPlacesOnTop))
        return fmt::format("{} places on top, at most {}", row.placedPositions.size(),
                           TileObjectSettings::kMostPlacesOnTop);
    if (row.canBePlacedOnTopOfFurniture && !row.placedPositions.empty())
        return "a thing set on furniture has no places on top of its own";
    if (row.canBePlacedOnTopOfFurniture && row.isMultiTileObject) return "a thing set on furniture covers one tile";
    return {};
}
// Gives the first problem found, or an empty string for a good row, which is how loadFolder tells
// the two apart.
std::string rowProblem(const TileObjectSettings& row) {
    if (std::string problem = stageModelsProblem(row); !problem.empty()) return problem;
    if (std::string problem = placesOnTopProblem(row); !problem.empty()) return problem;
    return seasonLooksProblem(row);
}
// Ground rows have no checks of their own; this overload lets loadFolder call rowProblem for
// either row type.
std::string rowProblem(const TileTypes&) { return {}; }

// Reads every file of a folder into a table of `size` rows; `idOf` names the record's id field.
template <class T, class IdOf>
void loadFolder(std::string_view folder, int size, List<T>& table, std::map<std::string, int, std::less<>>& keys,
                IdOf idOf) {
    // Table, claims and keys start afresh, so a second load keeps nothing of the first. The claims
    // and keys span the whole folder, so two files can't share an id or a key either.
    table.assign(static_cast<std::size_t>(size), T{});
    std::vector<bool> claimed(static_cast<std::size_t>(size), false);
    keys.clear();
    for (const auto& address : Assets::list(folder, ".json")) {
        // The row pointers lead into the document this holds, so it must stay alive for the whole
        // inner loop.
        const DataRows file = dataRows(address);
        for (const auto& [item, entry] : file.rows) {
            T row;
            fromJson(*item, row, address, entry, JsonReadOptions{.strict = true});
            const int id = idOf(row);
            const auto refuse = [&](const std::string& message) {
                throw DataError(address, item->line(), entry, message);
            };
            // The range check comes first because the id indexes `claimed` next. With 45 rows, id
            // 45 is refused as outside 0..44.
            if (id < 0 || id >= size) refuse(fmt::format("id {} outside 0..{}", id, size - 1));
            if (claimed[static_cast<std::size_t>(id)]) refuse(fmt::format("duplicate id {}", id));
            if (row.key.empty()) refuse("a key is required");
            // emplace leaves an existing key alone and reports false, so a repeat is caught
            // without a separate search.
            if (!keys.emplace(row.key, id).second) refuse("duplicate key");
            if (const std::string problem = rowProblem(row); !problem.empty()) refuse(problem);
            claimed[static_cast<std::size_t>(id)] = true;
            // The row is moved from here, so this comes after every check and after its key was
            // copied into the map.
            table[static_cast<std::size_t>(id)] = std::move(row);
        }
    }
    // Fills the ids no row claimed: an unclaimed 7 becomes an inert row with key "unused7" and id
    // 7. These keys stay out of the map, so looking one up gives -1.
    for (int id = 0; id < size; ++id) {
        if (claimed[static_cast<std::size_t>(id)]) continue;
        T& gap = table[static_cast<std::size_t>(id)];
        gap.inert = true;
        gap.key = "unused" + std::to_string(id);
        // idOf returns a reference to the id field, so the accessor that read the id above can
        // write it here.
        idOf(gap) = id;
    }
}

} // namespace

// Parses one file and lists its rows. The pointers in `rows` point into `document`, whose shared
// ownership keeps them valid for as long as a DataRows is held.
DataRows dataRows(const std::string& address) {
    DataRows out;
    out.document = std::make_shared<Json>(Json::parse(Assets::readText(address), address));
    const Json& doc = *out.document;
    if (!doc.isArray()) throw DataError(address, doc.line(), "", "expected a list of rows");
    auto& rows = out.rows;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const Json& item = doc.at(i);
        if (!item.isObject())
            throw DataError(address, item.line(), fmt::format("row {}", i), "a row must be an object");
        const Json* key = item.find("key");
        // A row without a text key is named by its place in the file, counted from 0, so errors
        // can still point to it.
        rows.emplace_back(&item, key && key->isString() ? key->asString() : fmt::format("row {}", i));
    }
    return out;
}

void ObjectTables::load(List<TileObjectSettings>& objects, List<TileTypes>& grounds) {
    loadFolder("objects", objectRows, objects, objectKeys(),
               [](TileObjectSettings& r) -> int& { return r.tileObjectId; });
    loadFolder("grounds", groundRows, grounds, groundKeys(), [](TileTypes& r) -> int& { return r.id; });
    // Runs after the whole table is filled, so the inert rows get this fallback as well.
    for (auto& ground : grounds)
        if (ground.tileColorOnMap.empty()) ground.tileColorOnMap = ground.colour;
}

int ObjectTables::objectId(std::string_view key) {
    auto it = objectKeys().find(key);
    return it == objectKeys().end() ? -1 : it->second;
}

int ObjectTables::groundId(std::string_view key) {
    auto it = groundKeys().find(key);
    return it == groundKeys().end() ? -1 : it->second;
}

// Takes exactly six digits with no leading "#", in either case. "74b84e" splits into 116, 184 and
// 78, which divided by 255 give about 0.45, 0.72 and 0.31.
glm::vec3 hexColour(std::string_view hex) {
    if (hex.size() != 6) return {1, 0, 1};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = hex[static_cast<std::size_t>(i * 2 + k)];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return {1, 0, 1};
            // The first digit of a pair is worth sixteen times the second: "b8" is 11 * 16 + 8 =
            // 184.
            value = value * 16 + digit;
        }
        out[i] = static_cast<float>(value) / 255.0f;
    }
    return {out[0], out[1], out[2]};
}

} // namespace fm
