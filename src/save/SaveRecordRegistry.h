#pragma once
// SaveRecordRegistry: how a manager puts its own record into the save. A record has a key, a file of
// the slot (the player file or the container file), whether every peer or only the host writes it, a
// writer that returns the record as JSON (and throws when it cannot), and a loader that checks and
// applies it. Loaders run at a named moment of a load. A writer that throws fails the whole save: no
// file of the slot changes. A loader that throws is reported with the record's key, and the rest of
// the load goes on (a record that is plainly damaged should be checked whole before it is applied).
// A writer that returns null leaves the record the slot already holds (nothing of it was read yet).
//
//     SaveRecordRegistry::add<DropSaves>("drops", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
//         [](DropSaves& r) { r.saveDrops(); }, [](const DropSaves& r) { r.loadDrops(); });
//
// Register once, from the manager's onCreate (a second add under the same key replaces the first).
#include "engine/assets/JsonFields.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

enum class SaveFile { Player, Container };
enum class SaveScope { EveryPeer, Host };
/// When a load applies the record: while the host's load rebuilds the world (before hosting starts),
/// once hosting has started (after the world-sharing object's start), or when this peer's client starts
/// (every peer, a joining client included, for its own records).
enum class LoadMoment { WithWorld, HostStarted, ClientStarted };

struct SaveRecordEntry {
    std::string key;
    SaveFile file = SaveFile::Player;
    SaveScope scope = SaveScope::Host;
    LoadMoment moment = LoadMoment::HostStarted;
    std::function<Json()> write;
    std::function<void(const Json&, const std::string& source)> load;
};

class SaveRecordRegistry {
public:
    static void add(SaveRecordEntry entry);
    template <class T>
    static void add(std::string key, SaveFile file, SaveScope scope, LoadMoment moment, std::function<void(T&)> fill,
                    std::function<void(const T&)> apply) {
        SaveRecordEntry e;
        e.key = key;
        e.file = file;
        e.scope = scope;
        e.moment = moment;
        e.write = [fill] {
            T record{};
            fill(record);
            return toJson(record);
        };
        e.load = [apply, key](const Json& json, const std::string& source) {
            T record{};
            fromJson(json, record, source, key);
            apply(record);
        };
        add(std::move(e));
    }
    static void remove(std::string_view key);
    static const std::vector<SaveRecordEntry>& all();
};

} // namespace fm
