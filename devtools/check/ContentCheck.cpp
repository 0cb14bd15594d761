/*
 * Parses each JSON file of the data folder once into a map from address to value, then runs the
 * template, scene, row and address passes and the registered checks one after another. The passes
 * share one report and carry on past a problem, so a single run lists faults from many files. A
 * file that fails to parse is reported once and is absent from the map, so the passes that read
 * the map never see it. Repeated problems are dropped only after the last check has reported.
 */
#include "ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneLoader.h"
#include "engine/scene/Scene.h"

#include <map>
#include <set>

namespace fm::check {
namespace {
using Parsed = std::map<std::string, Json>;

// A file at the top of the data folder gives an empty string, so such files form one family of
// their own.
std::string folderOf(const std::string& address) {
    auto slash = address.rfind('/');
    return slash == std::string::npos ? std::string() : address.substr(0, slash);
}

bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first: for a shorter text the subtraction wraps round and substr
    // throws.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

/// A text that names a file of the data folder: a path with a data file's extension.
bool looksLikeAddress(const std::string& s) {
    static const char* const extensions[] = {".json", ".png", ".jpg", ".svg", ".ttf",
                                             ".otf",  ".sf2", ".mid", ".txt", ".csv"};
    if (s.empty() || s.find('/') == std::string::npos || s.find(' ') != std::string::npos) return false;
    // Keeps out input bindings such as "<Keyboard>/o" and web links, which contain slashes too.
    if (s.front() == '<' || s.find("://") != std::string::npos) return false;
    for (const char* e : extensions)
        if (endsWith(s, e)) return true;
    return false;
}

void parseAll(Summary& summary, Parsed& parsed) {
    for (const std::string& address : Assets::list("", ".json", true)) {
        ++summary.files;
        // Caught per file, so one broken file does not end the run.
        try {
            parsed.emplace(address, Json::parse(Assets::readText(address), address));
        } catch (const DataError& e) {
            summary.report.add(e);
        }
    }
}

/// Every template file at once, so variants find their bases wherever they are.
void checkTemplates(const Parsed& parsed, DataReport& report) {
    SceneBuilder builder(&report);
    for (auto& [address, json] : parsed)
        if (address.rfind("scenes/", 0) != 0 && json.isObject() && json.find("templates"))
            builder.addTemplateFile(json, address);
    // Must follow the loop: a base may sit in a file added after its variant.
    builder.buildTemplates();
    builder.finish(false);
    // Whatever the current scene held before the check is gone after this.
    Scene::current().clear();
}

void checkScenes(const Parsed& parsed, DataReport& report) {
    for (auto& [address, json] : parsed)
        if (address.rfind("scenes/", 0) == 0) SceneLoader::check(address, report);
}

/// Rows of a family (a file holding a list of objects) whose first member is an id ("id", "tileObjectId")
/// must not share it, nor their "key", with another row of the same folder.
void checkRows(const Parsed& parsed, DataReport& report) {
    std::map<std::string, std::pair<std::string, int>> seen;
    for (auto& [address, json] : parsed) {
        if (!json.isArray()) continue;
        std::string family = folderOf(address);
        for (std::size_t i = 0; i < json.size(); ++i) {
            const Json& row = json.at(i);
            if (!row.isObject() || row.keys().empty()) continue;
            std::string entry = fmt::format("[{}]", i);
            auto note = [&](const std::string& what, const Json& value) {
                // emplace leaves an existing entry alone, so a third duplicate still points to the
                // first row, first meaning the order of addresses and then of rows.
                auto [it, fresh] = seen.emplace(family + "|" + what, std::make_pair(address, value.line()));
                if (!fresh)
                    report.add(DataError(
                        address, value.line(), entry,
                        fmt::format("duplicate {} (first in {}:{})", what, it->second.first, it->second.second)));
            };
            // The member's name is part of what is compared, so "id 7" and "tileObjectId 7" do not
            // clash.
            const std::string& first = row.keys().front();
            if ((first == "id" || endsWith(first, "Id")) && row.items().front().isInteger())
                note(fmt::format("{} {}", first, row.items().front().asInt()), row.items().front());
            if (const Json* key = row.find("key"); key && key->isString()) {
                if (key->asString().empty())
                    report.add(DataError(address, key->line(), entry, "an empty key"));
                else
                    note(fmt::format("key '{}'", key->asString()), *key);
            }
        }
    }
}

void checkAddresses(const std::string& file, const Json& j, const std::string& entry, DataReport& report) {
    if (j.isString() && looksLikeAddress(j.asString()) && !Assets::exists(j.asString()))
        report.add(DataError(file, j.line(), entry, fmt::format("missing file '{}'", j.asString())));
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Builds the path shown with a problem: {"rows":[{"icon":"a/b.png"}]} goes through "rows"
        // and "rows[0]" to "rows[0].icon".
        std::string child =
            j.isObject() ? (entry.empty() ? j.keys()[i] : entry + "." + j.keys()[i]) : fmt::format("{}[{}]", entry, i);
        checkAddresses(file, j.items()[i], child, report);
    }
}

/// One line per problem, however many scenes or copies reach the same place of a file.
DataReport withoutRepeats(const DataReport& report) {
    DataReport out;
    std::set<std::string> seen;
    for (auto& p : report.problems())
        if (seen.insert(fmt::format("{}:{}:{}", p.file, p.line, p.message)).second) out.add(p);
    return out;
}
} // namespace

Summary checkAll() {
    Summary summary;
    Parsed parsed;
    parseAll(summary, parsed);
    checkTemplates(parsed, summary.report);
    checkScenes(parsed, summary.report);
    checkRows(parsed, summary.report);
    for (auto& [address, json] : parsed) checkAddresses(address, json, "", summary.report);
    DataChecks::runAll(summary.report);
    summary.report = withoutRepeats(summary.report);
    // Works from the parsed files alone, so items named only in a file that failed to parse can be
    // listed here as well.
    summary.unobtainable = unobtainableItems(parsed);
    return summary;
}

} // namespace fm::check
