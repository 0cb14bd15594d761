#include "world/objects/ObjectTables.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "world/data/JsonRows.h"

#include <map>

namespace fm {
namespace {

std::map<std::string, int, std::less<>>& objectKeys() {
    static std::map<std::string, int, std::less<>> keys;
    return keys;
}
std::map<std::string, int, std::less<>>& groundKeys() {
    static std::map<std::string, int, std::less<>> keys;
    return keys;
}

// Reads every file of a folder into a table of `size` rows; `idOf` names the record's id field.
template <class T, class IdOf>
void loadFolder(std::string_view folder, int size, List<T>& table, std::map<std::string, int, std::less<>>& keys,
                IdOf idOf) {
    table.assign(static_cast<std::size_t>(size), T{});
    std::vector<bool> claimed(static_cast<std::size_t>(size), false);
    keys.clear();
    for (const auto& address : Assets::list(folder, ".json")) {
        JsonRows rows(address, Assets::readText(address));
        for (std::size_t i = 0; i < rows.count(); ++i) {
            T row;
            rows.read(i, row);
            const int id = idOf(row);
            if (id < 0 || id >= size)
                fail("{}: entry \"{}\": id {} outside 0..{}", address, rows.entryName(i), id, size - 1);
            if (claimed[static_cast<std::size_t>(id)])
                fail("{}: entry \"{}\": duplicate id {}", address, rows.entryName(i), id);
            if (row.key.empty()) fail("{}: row {}: a key is required", address, i);
            if (!keys.emplace(row.key, id).second) fail("{}: entry \"{}\": duplicate key", address, row.key);
            claimed[static_cast<std::size_t>(id)] = true;
            table[static_cast<std::size_t>(id)] = std::move(row);
        }
    }
    for (int id = 0; id < size; ++id) {
        if (claimed[static_cast<std::size_t>(id)]) continue;
        T& gap = table[static_cast<std::size_t>(id)];
        gap.inert = true;
        gap.key = "unused" + std::to_string(id);
        idOf(gap) = id;
    }
}

} // namespace

void ObjectTables::load(List<TileObjectSettings>& objects, List<TileTypes>& grounds) {
    loadFolder("objects", objectRows, objects, objectKeys(),
               [](TileObjectSettings& r) -> int& { return r.tileObjectId; });
    loadFolder("grounds", groundRows, grounds, groundKeys(), [](TileTypes& r) -> int& { return r.id; });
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
            value = value * 16 + digit;
        }
        out[i] = static_cast<float>(value) / 255.0f;
    }
    return {out[0], out[1], out[2]};
}

} // namespace fm
