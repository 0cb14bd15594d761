// The save readers. A new island is hosted and saved once, in both forms (the current set of three
// files and the older one file per record), to give whole files to start from. Each input then
// stands for one file of a slot, the others left whole:
//   save_files    byte 0 picks the file, the rest is its content. The current form is read as a load
//                 reads it (unlisted files, read unchecked) and its map applied; the older form as its
//                 slot button and its load read it.
//   save_records  "<key>\n<JSON>": the record under a registered key, decoded and applied as a load
//                 does, after the player file as a whole was parsed from the same text.
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "SaveStage.h"
#include "engine/core/Fault.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueFile.h"
#include "save/SaveLoad.h"
#include "world/grid/WorldManager.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace fm::fuzz {
namespace {

constexpr int kCurrentSlot = 90, kOlderSlot = 91;
/// The baseline files of the saved slot by name, "Chests/..." included.
std::map<std::string, std::vector<std::uint8_t>> current, older;

bool isCurrentFile(const std::string& name) {
    return name == "Player.es3" || name == "Container.es3" || name == "MapSave.dat";
}

void collect(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        auto bytes = files::readBytes(entry.path().string());
        if (isCurrentFile(name))
            current[name] = std::move(bytes);
        else if (name.find("SaveSet") == std::string::npos && name.find(".bak") == std::string::npos &&
                 name.find("SaveIcon") == std::string::npos)
            older[name] = std::move(bytes);
    }
}

void writeSlot(int slot, const std::map<std::string, std::vector<std::uint8_t>>& files, std::size_t replaced,
               const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = SaveLoad::slotFolder(slot);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::size_t index = 0;
    for (const auto& [name, bytes] : files) {
        const auto path = folder / name;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        if (index++ == replaced)
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        else
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    KeyValueFile::forgetAll();
}

void setUp() {
    current.clear();
    older.clear();
    test::Game& game = startGame("scenes/boot.json");
    if (!test::startNewIsland(game, "Fuzz")) giveUp("no island was hosted");
    growTown(kNoConnection);
    test::markState(3);
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    // An autosave may be writing; the save at once waits for it.
    if (!stepUntil([] { return !SaveLoad::savingInProgress(); }, 1200)) giveUp("an autosave never finished");
    if (manager.newFileSaver->saveNow(true, true) != SaveAndLoad::Result::Written)
        giveUp("the island was not saved: " + manager.newFileSaver->lastFailure);
    files::finishWrites();
    collect(manager.saveSlot());
    if (current.size() != 3 || older.empty()) giveUp("the saved slot lacks files");
}

void feedFiles(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return;
    const std::size_t pick = data[0] % (current.size() + older.size());
    ++data;
    --size;
    SaveLoad& manager = *SaveLoad::saveOrLoad;
    const int before = manager.saveSlotToLoad;
    if (pick < current.size()) {
        writeSlot(kCurrentSlot, current, pick, data, size);
        guarded("reading the fuzzed slot", [&] {
            LoadedSave save = manager.newFileSaver->readSlot(kCurrentSlot, true);
            for (const MapDeltaChunk& chunk : save.map->chunks) MapDelta::apply(chunk, *WorldManager::instance());
        });
        guarded("the fuzzed slot's button", [&] { SaveAndLoad::LoadDateForSaveSlot(kCurrentSlot); });
    } else {
        writeSlot(kOlderSlot, older, pick - current.size(), data, size);
        guarded("the older slot's button", [&] {
            manager.getSaveDetailsForFileButton(kOlderSlot);
            manager.getSaveDateDetailsForButton(kOlderSlot);
        });
        guarded("reading the older slot", [&] { manager.readOlderSlot(kOlderSlot); });
    }
    manager.setSlotToLoad(before);
}

void feedRecord(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    const auto newline = whole.find('\n');
    if (newline == std::string::npos) return;
    const std::string key = whole.substr(0, newline);
    const std::vector<std::uint8_t> bytes(data + newline + 1, data + size);
    const std::string_view text{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    guarded("parsing the fuzzed file", [&] { KeyValueFile("fuzz.es3", bytes); });
    for (const SaveRecordEntry& entry : SaveRecordRegistry::all()) {
        if (entry.key != key) continue;
        guarded("loading the fuzzed record", [&] { entry.load(Json::parse(text, "fuzz.es3"), "fuzz.es3"); });
    }
    frame();
}

std::vector<Seed> fileSeeds() {
    std::vector<Seed> out;
    std::uint8_t pick = 0;
    for (const auto* files : {&current, &older})
        for (const auto& [name, bytes] : *files) {
            Seed seed{"file-" + name, {pick++}};
            std::replace(seed.name.begin(), seed.name.end(), '/', '-');
            seed.bytes.insert(seed.bytes.end(), bytes.begin(), bytes.end());
            out.push_back(std::move(seed));
        }
    return out;
}

std::vector<Seed> recordSeeds() {
    std::vector<Seed> out;
    for (const char* name : {"Player.es3", "Container.es3"}) {
        const KeyValueFile file(name, current.at(name));
        for (const std::string& key : file.keys()) {
            const std::string text = key + "\n" + file.json(key)->dump();
            out.push_back({"record-" + key, {text.begin(), text.end()}});
        }
    }
    return out;
}

} // namespace

Target saveFilesTarget() { return {"save_files", setUp, feedFiles, fileSeeds}; }
Target saveRecordsTarget() { return {"save_records", setUp, feedRecord, recordSeeds}; }

} // namespace fm::fuzz
