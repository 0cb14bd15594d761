/*
 * Turns the conversation files into objects kept by name in one shared library. `load` parses each
 * file and hands it to `readFile`, which checks and stores its conversations and passes option
 * labels to the localisation table. Branches are noted while reading and linked by
 * `resolveBranches` at the end, because a target may stand in a later file. Malformed data throws
 * a `DataError` with the file and line. `get` loads on demand, while `find` and `names` see just
 * what is already loaded.
 */
#include "residents/conversation/ConversationAssets.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationLocalisation.h"

#include <map>
#include <memory>

namespace fm {

namespace {

struct Library {
    bool loaded = false;
    // Conversations are handed out by address and changed by their users (a catch window sets the
    // item talked about), so each lives in a node of its own.
    std::map<std::string, std::unique_ptr<ConversationObject>, std::less<>> byName;
    /// Branches name conversations that may come in a later file; resolved once all are read.
    struct PendingBranch {
        // The conversation that holds the branching response. Together with the index below it
        // leads back to the sequence to link, without a pointer being kept while the object is
        // still being built.
        std::string from;
        std::size_t response;
        std::string target, file;
        int line;
    };
    std::vector<PendingBranch> branches;
};

// Built on first use, so code that runs during start-up can reach it whatever the order of other
// statics.
Library& library() {
    static Library lib;
    return lib;
}

std::vector<std::string> readLines(const Json& node, const std::string& file, const std::string& entry) {
    std::vector<std::string> out;
    if (!node.isArray()) throw DataError(file, node.line(), entry, "needs a list of lines");
    for (const Json& line : node.items()) {
        if (!line.isString()) throw DataError(file, line.line(), entry, "every line must be a text");
        out.push_back(line.asString());
    }
    return out;
}

int readNumber(const Json& node, const std::string& file, const std::string& entry) {
    if (!node.isInteger()) throw DataError(file, node.line(), entry, "needs a whole number");
    return static_cast<int>(node.asInt());
}

/// Reads one sequence; a response's "branch" is handed back through `branch` for resolving later.
ConversationSequence readSequence(const Json& node, const std::string& file, const std::string& entry,
                                  std::string* branch) {
    if (!node.isObject()) throw DataError(file, node.line(), entry, "a sequence is an object");
    ConversationSequence s;
    for (const std::string& key : node.keys()) {
        const Json& v = *node.find(key);
        if (key == "lines") {
            s.sequence = readLines(v, file, entry);
        } else if (key == "action") {
            // A value that is not a text takes the same path as an unknown name and is refused
            // with the same message.
            auto action = v.isString() ? actionNamed(v.asString()) : std::nullopt;
            if (!action) throw DataError(file, v.line(), entry, "unknown special action");
            s.specialAction = *action;
        } else if (key == "item") {
            if (!v.isString()) throw DataError(file, v.line(), entry, "\"item\" names an item key");
            const Inventory* inv = Inventory::instance();
            // Without a catalogue the item stays -1 and the file still reads. With one loaded, an
            // unknown key is an error, so a misspelt item cannot slip through as "no item".
            const int id = inv ? inv->idOfKey(v.asString()) : -1;
            if (inv && id < 0) throw DataError(file, v.line(), entry, "no item has the key " + v.asString());
            s.talkingAboutItem = id;
        } else if (key == "tileObject") {
            s.talkingAboutTileObject = readNumber(v, file, entry);
        } else if (key == "resident") {
            s.talkingAboutNPC = readNumber(v, file, entry);
        } else if (key == "animal") {
            s.talkingAboutAnimal = readNumber(v, file, entry);
        } else if (key == "branch") {
            // An opening is read with a null `branch`, which is how a branch outside a response is
            // caught.
            if (!branch) throw DataError(file, v.line(), entry, "only a response can branch");
            if (!v.isString()) throw DataError(file, v.line(), entry, "\"branch\" names a conversation");
            *branch = v.asString();
        } else {
            throw DataError(file, v.line(), entry, "unknown member \"" + key + "\"");
        }
    }
    return s;
}

void readConversation(const Json& node, const std::string& file) {
    if (!node.isObject()) throw DataError(file, node.line(), "", "a conversation is an object");
    const Json* name = node.find("name");
    if (!name || !name->isString() || name->asString().empty())
        throw DataError(file, node.line(), "", "a conversation needs a \"name\"");
    const std::string entry = name->asString();
    auto convo = std::make_unique<ConversationObject>();
    convo->name = entry;
    for (const std::string& key : node.keys()) {
        const Json& v = *node.find(key);
        if (key == "name") continue;
        if (key == "target") {
            auto target = v.isString() ? targetNamed(v.asString()) : std::nullopt;
            if (!target) throw DataError(file, v.line(), entry, "unknown conversation target");
            convo->conversationTarget = *target;
        } else if (key == "opening") {
            convo->targetOpenings = readSequence(v, file, entry, nullptr);
        } else if (key == "options") {
            // The number of responses is checked against these further down, once both lists are
            // read, so the order of members in the file does not matter.
            convo->playerOptions = readLines(v, file, entry);
        } else if (key != "responses") {
            throw DataError(file, v.line(), entry, "unknown member \"" + key + "\"");
        }
    }
    if (const Json* responses = node.find("responses")) {
        if (!responses->isArray()) throw DataError(file, responses->line(), entry, "needs a list of responses");
        convo->targetResponses.reserve(responses->size());
        for (const Json& r : responses->items()) {
            std::string branch;
            convo->targetResponses.push_back(readSequence(r, file, entry, &branch));
            // The response was just appended, so its index is the size less one: the third
            // response is noted as 2.
            if (!branch.empty())
                library().branches.push_back({entry, convo->targetResponses.size() - 1, branch, file, r.line()});
        }
    }
    // Two options with one response are refused. More responses than options are accepted, so a
    // conversation without options may still have one.
    if (convo->optionCount() > static_cast<int>(convo->targetResponses.size()))
        throw DataError(file, node.line(), entry, "every option needs a response");
    // Tested before `Translate`, so a second conversation of the same name is refused before it
    // can write its lines over those of the first.
    if (library().byName.count(entry)) throw DataError(file, node.line(), entry, "duplicate conversation name");
    convo->Translate();
    library().byName.emplace(entry, std::move(convo));
}

} // namespace

void ConversationAssets::readFile(const Json& doc, const std::string& address) {
    if (!doc.isObject()) throw DataError(address, doc.line(), "", "expected an object");
    // Member names are checked before anything is read, so a misspelt "conversations" is reported
    // instead of being passed over.
    for (const std::string& key : doc.keys())
        if (key != "conversations" && key != "terms")
            throw DataError(address, doc.find(key)->line(), key, "unknown member");
    const Json* list = doc.find("conversations");
    const Json* terms = doc.find("terms");
    if (!list && !terms) throw DataError(address, doc.line(), "", "needs \"conversations\" or \"terms\"");
    if (list) {
        if (!list->isArray()) throw DataError(address, list->line(), "", "\"conversations\" must be a list");
        for (const Json& c : list->items()) readConversation(c, address);
    }
    if (terms) {
        // Texts the conversation window shows by key (option labels), with their English.
        if (!terms->isObject()) throw DataError(address, terms->line(), "terms", "must map keys to texts");
        for (const std::string& key : terms->keys()) {
            const Json& text = *terms->find(key);
            if (!text.isString()) throw DataError(address, text.line(), key, "a term's text must be a text");
            ConversationLocalisation::addTerm(key, text.asString());
        }
    }
}

void ConversationAssets::load() {
    Library& lib = library();
    if (lib.loaded) return;
    // Set before the reading starts. If a file throws, later calls still return here at once, and
    // `reload` is the way to read again.
    lib.loaded = true;
    for (const auto& address : Assets::list(folder, ".json", true))
        readFile(Json::parse(Assets::readText(address), address), address);
    resolveBranches();
}

void ConversationAssets::resolveBranches() {
    Library& lib = library();
    for (const auto& b : lib.branches) {
        ConversationObject* target = find(b.target);
        if (!target) throw DataError(b.file, b.line, b.from, "branches to an unknown conversation " + b.target);
        // The source is present: under `load`, a conversation that noted a branch was either
        // stored or its error ended the loading before this step. Here the name and index are
        // turned into a direct pointer.
        find(b.from)->targetResponses[b.response].branchToConversation = target;
    }
    lib.branches.clear();
}

void ConversationAssets::reload() {
    // This destroys the conversations themselves, so pointers got from `find` or `get`, and pools
    // built from them, must not be used after a reload.
    library().byName.clear();
    library().branches.clear();
    library().loaded = false;
    load();
}

// The map compares with `std::less<>`, so a `string_view` is looked up without building a string.
// Nothing is loaded here, which lets `resolveBranches` use it in the middle of a load.
ConversationObject* ConversationAssets::find(std::string_view name) {
    auto it = library().byName.find(name);
    return it == library().byName.end() ? nullptr : it->second.get();
}

ConversationObject* ConversationAssets::get(std::string_view name) {
    load();
    ConversationObject* found = find(name);
    if (!found) log::warn("no conversation is named {}", name);
    return found;
}

std::vector<std::string> ConversationAssets::names() {
    std::vector<std::string> out;
    // Names come in the map's text order, so "x_10" stands before "x_2"; callers should not read
    // the position as the number.
    for (const auto& [name, convo] : library().byName) out.push_back(name);
    return out;
}

} // namespace fm
