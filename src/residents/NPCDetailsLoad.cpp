// Reading the resident definitions of data/residents/definitions: one file per resident, numbered
// 0..n-1 without gaps, each checked whole so that a broken file names itself and its entry.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/core/Fault.h"
#include "engine/render/Material.h"
#include "residents/NPCDetails.h"
#include "residents/conversation/ConversationAssets.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace fm {

namespace {

// Typed access to one definition, in which each mismatch ends in a DataError with file, line and
// entry. It holds references to the document and the address, so it must not outlive either.
struct Reader {
    const Json& doc;
    const std::string& file;
    // Empty until the key has been read. Errors raised before that carry no entry name.
    std::string entry;

    [[noreturn]] void fail(const Json& at, const std::string& what) const {
        throw DataError(file, at.line(), entry, what);
    }
    const Json* opt(const char* key) const { return doc.find(key); }
    // A missing field and an explicit null both read as empty text, so a caller that requires the
    // field has to test for empty. The object is a parameter because the nested conversations are
    // read through here too.
    std::string text(const Json& j, const char* key) const {
        const Json* v = j.find(key);
        if (!v || v->isNull()) return {};
        if (!v->isString()) fail(*v, fmt::format("'{}' must be a text", key));
        return v->asString();
    }
    // Only a missing field gives the fallback; a value of another type, such as 2.5 or a text, is
    // refused.
    int number(const char* key, int fallback) const {
        const Json* v = opt(key);
        if (!v) return fallback;
        if (!v->isInteger()) fail(*v, fmt::format("'{}' must be a whole number", key));
        return static_cast<int>(v->asInt());
    }
    bool flag(const char* key) const {
        const Json* v = opt(key);
        if (!v) return false;
        if (!v->isBool()) fail(*v, fmt::format("'{}' must be true or false", key));
        return v->asBool();
    }
    // A missing list reads as an empty one, but a single entry that is not a text makes the whole
    // file fail.
    std::vector<std::string> texts(const Json& j, const char* key) const {
        std::vector<std::string> out;
        const Json* v = j.find(key);
        if (!v) return out;
        if (!v->isArray()) fail(*v, fmt::format("'{}' must be a list of texts", key));
        for (const Json& item : v->items()) {
            if (!item.isString()) fail(item, fmt::format("'{}' must be a list of texts", key));
            out.push_back(item.asString());
        }
        return out;
    }
    Locations location(const Json& v) const {
        if (!v.isString()) fail(v, "a location is named by text");
        auto l = locationNamed(v.asString());
        if (!l) fail(v, fmt::format("unknown location '{}'", v.asString()));
        return *l;
    }
};

// A new top-level field has to be added here as well as in read, or files that use it are refused.
// Names inside nested objects are not compared with this list.
const std::set<std::string> knownKeys = {"id",
                                         "key",
                                         "name",
                                         "colour",
                                         "birthday",
                                         "workLocation",
                                         "plan",
                                         "daysOff",
                                         "voice",
                                         "laugh",
                                         "favouriteFood",
                                         "hatedFood",
                                         "skyFestKite",
                                         "hates",
                                         "deed",
                                         "child",
                                         "villager",
                                         "specialGuest",
                                         "randomNames",
                                         "spendBeforeMoveIn",
                                         "relationshipBeforeMove",
                                         "looks",
                                         "conversations"};

// Only the shape is checked here; whether the named conversations exist is tested by
// checkConversationNames once the definition is complete.
void readConversations(const Reader& r, const Json& c, NPCDetails& d) {
    d.introductionConvos = r.text(c, "introduction");
    d.moveInRequestConvos = r.text(c, "moveInRequest");
    d.keeperConvos = r.text(c, "keeper");
    d.randomChatConvos = r.texts(c, "randomChats");
    d.completeRequestConvos = r.texts(c, "completeRequest");
    d.completeBirthdayConvos = r.texts(c, "completeBirthday");
    if (const Json* g = c.find("greetings")) {
        // The order fixes the band numbers that GetRandomGreeting draws, so "low" must stay at
        // index 0.
        const char* bands[] = {"low", "medium", "high", "highest"};
        for (std::size_t i = 0; i < 4; ++i) d.friendshipGreetings[i] = r.texts(*g, bands[i]);
    }
    if (const Json* ch = c.find("chats")) {
        // The names are the friendship levels at which GetRandomChatConversation opens each band,
        // so the order and the values must agree with the thresholds there.
        const char* bands[] = {"0", "25", "50", "75"};
        for (std::size_t i = 0; i < 4; ++i) d.friendshipConvos[i] = r.texts(*ch, bands[i]);
    }
}

} // namespace

// Builds the definition field by field and throws at the first fault, so a caller never receives a
// half-read one. Id and key come first because later errors use them to name the entry.
NPCDetails NPCDetails::read(const Json& doc, const std::string& address) {
    if (!doc.isObject()) throw DataError(address, doc.line(), "", "a resident definition is an object");
    Reader r{doc, address, {}};
    NPCDetails d;
    d.id = r.number("id", -1);
    d.key = r.text(doc, "key");
    // A file without a key is still named in its errors by its number, for example "resident 6".
    r.entry = d.key.empty() ? fmt::format("resident {}", d.id) : d.key;
    // Refusing unknown names catches a misspelt optional field, which would otherwise quietly fall
    // back to its default.
    for (const std::string& k : doc.keys())
        if (!knownKeys.count(k)) r.fail(*doc.find(k), fmt::format("unknown field '{}'", k));
    if (d.id < 0) r.fail(doc, "needs an 'id' of 0 or more");
    if (d.key.empty()) r.fail(doc, "needs a 'key'");
    d.NPCName = r.text(doc, "name");
    if (d.NPCName.empty()) r.fail(doc, "needs a 'name'");
    if (std::string colour = r.text(doc, "colour"); !colour.empty()) {
        // Whatever the colour parser throws is turned into an error that carries this file, line
        // and entry.
        try {
            d.npcColor = parseColour(colour);
        } catch (const std::exception&) {
            r.fail(*doc.find("colour"), fmt::format("'{}' is not a colour", colour));
        }
    }
    if (const Json* b = r.opt("birthday")) {
        // The size is tested before the two entries are read, so a short list is refused without
        // reaching past its end.
        if (!b->isArray() || b->size() != 2 || !b->at(0).isInteger() || !b->at(1).isInteger())
            r.fail(*b, "'birthday' is [day 1..28, month 1..4]");
        d.birthday = static_cast<int>(b->at(0).asInt());
        d.birthSeason = static_cast<int>(b->at(1).asInt());
        if (d.birthday < 1 || d.birthday > 28 || d.birthSeason < 1 || d.birthSeason > 4)
            r.fail(*b, "'birthday' is [day 1..28, month 1..4]");
    }
    if (const Json* w = r.opt("workLocation")) d.workLocation = r.location(*w);
    const Json* plan = r.opt("plan");
    // Without a plan there is no value to point at, so the error takes the line of the whole
    // document. Because fail never returns, the plan can be used without another test below.
    if (!plan || !plan->isArray() || plan->size() != 24) r.fail(plan ? *plan : doc, "'plan' needs 24 hourly locations");
    for (std::size_t h = 0; h < 24; ++h) d.dailySchedual[h] = r.location(plan->at(h));
    if (const Json* off = r.opt("daysOff")) {
        if (!off->isArray()) r.fail(*off, "'daysOff' is a list of weekdays 1..7");
        for (const Json& day : off->items()) {
            if (!day.isInteger() || day.asInt() < 1 || day.asInt() > 7)
                r.fail(day, "'daysOff' is a list of weekdays 1..7");
            // Weekdays are written 1 to 7 and stored from 0, so day 7 sets index 6. Naming a day
            // twice changes nothing.
            d.dayOff[static_cast<std::size_t>(day.asInt() - 1)] = true;
        }
    }
    d.voiceName = r.text(doc, "voice");
    d.laughName = r.text(doc, "laugh");
    d.favouriteFood = r.text(doc, "favouriteFood");
    d.hatedFood = r.text(doc, "hatedFood");
    d.skyFestKite = r.text(doc, "skyFestKite");
    d.deedOnMoveRequest = r.text(doc, "deed");
    // An unknown word is refused, so a typing mistake can't silently drop a dislike.
    for (const std::string& hate : r.texts(doc, "hates")) {
        if (hate == "animalProducts")
            d.hatesAnimalProducts = true;
        else if (hate == "meat")
            d.hatesMeat = true;
        else if (hate == "fruit")
            d.hatesFruits = true;
        else if (hate == "vegetables")
            d.hatesVegitables = true;
        else
            r.fail(*doc.find("hates"), fmt::format("'{}' is none of animalProducts, meat, fruit, vegetables", hate));
    }
    d.isChild = r.flag("child");
    d.isAVillager = r.flag("villager");
    d.isSpecialGuest = r.flag("specialGuest");
    d.randomNames = r.texts(doc, "randomNames");
    // SetRandomName can only pick from this list, so a generated villager with an empty one could
    // never be given another name.
    if (d.isAVillager && d.randomNames.empty()) r.fail(doc, "a generated villager needs 'randomNames'");
    // The fallbacks here and on the next line repeat the defaults of the fields in NPCDetails;
    // change both places together.
    d.spendBeforeMoveIn = r.number("spendBeforeMoveIn", 5000);
    d.relationshipBeforeMove = r.number("relationshipBeforeMove", 15);
    if (const Json* looks = r.opt("looks")) d.looks = *looks;
    if (const Json* c = r.opt("conversations")) {
        if (!c->isObject()) r.fail(*c, "'conversations' is an object");
        readConversations(r, *c, d);
    }
    return d;
}

namespace {

// `loaded` is set only at the end of a complete load, so after a load that threw, the next access
// starts again from the beginning.
struct Table {
    bool loaded = false;
    std::vector<NPCDetails> rows;
};

// Being local to the function, the table is created on first use and does not depend on the order
// in which other static objects are set up.
Table& table() {
    static Table t;
    return t;
}

void checkConversationNames(const NPCDetails& d, const std::string& file) {
    std::vector<std::string> names = {d.introductionConvos, d.moveInRequestConvos, d.keeperConvos};
    names.insert(names.end(), d.randomChatConvos.begin(), d.randomChatConvos.end());
    names.insert(names.end(), d.completeRequestConvos.begin(), d.completeRequestConvos.end());
    names.insert(names.end(), d.completeBirthdayConvos.begin(), d.completeBirthdayConvos.end());
    for (auto& l : d.friendshipConvos) names.insert(names.end(), l.begin(), l.end());
    for (auto& l : d.friendshipGreetings) names.insert(names.end(), l.begin(), l.end());
    for (const std::string& n : names)
        if (!n.empty() && !ConversationAssets::find(n))
            throw DataError(file, 0, d.key, fmt::format("no conversation is named '{}'", n));
}

// Reads the files into a map by number and then moves them into the list in order, so the files
// may be listed in any sequence. Any fault throws and leaves `loaded` unset.
void loadAll(Table& t) {
    t.rows.clear();
    std::map<int, NPCDetails> byId;
    std::map<int, std::string> fileOf;
    // Must come before the files are read, as each definition's conversation names are looked up
    // straight after it is parsed.
    ConversationAssets::load();
    for (const std::string& address : Assets::list(NPCDetails::folder, ".json")) {
        const Json doc = Json::parse(Assets::readText(address), address);
        NPCDetails d = NPCDetails::read(doc, address);
        checkConversationNames(d, address);
        // Tested before the emplace below, which would keep the first definition and drop the
        // second without a word. Remembering the address lets the error name both files.
        if (auto seen = fileOf.find(d.id); seen != fileOf.end())
            throw DataError(address, doc.line(), d.key, fmt::format("resident {} is also {}", d.id, seen->second));
        fileOf[d.id] = address;
        byId.emplace(d.id, std::move(d));
    }
    int expect = 0;
    // The map runs in ascending order, so the first number that differs from the expected one
    // shows a gap: with 0, 1 and 3 the error says that resident 2 is missing and names the file of
    // 3. Without gaps each row's index equals its id, which NPCDetails::get relies on.
    for (auto& [id, d] : byId) {
        if (id != expect) throw DataError(fileOf[id], 0, d.key, fmt::format("resident {} is missing", expect));
        t.rows.push_back(std::move(d));
        ++expect;
    }
    t.loaded = true;
}

} // namespace

// Loads on first use, so a fault in the data can surface as a DataError from any caller, including
// get and count. The list is handed out for changing, because play writes the name, voice and
// portrait into it.
std::vector<NPCDetails>& NPCDetails::all() {
    Table& t = table();
    if (!t.loaded) loadAll(t);
    return t.rows;
}

// Rebuilds the rows from the files, which drops names, voices and portraits set in play. Pointers
// and references to definitions obtained earlier are invalid afterwards and must be fetched again.
void NPCDetails::reload() {
    table().loaded = false;
    all();
}

} // namespace fm

namespace fm {

namespace {

/// Every definition reads as the game reads it; the numbers the game gives roles to exist; no two
/// residents share a birthday.
void checkResidents(DataReport& report) {
    // A data set without any resident files is accepted and reports nothing.
    if (Assets::list(NPCDetails::folder, ".json").empty()) return;
    try {
        // Reloading makes the check read the files as they are now, even if the table was filled
        // earlier.
        NPCDetails::reload();
    } catch (const DataError& e) {
        // The load stops at its first fault, so only that one is reported. The checks below would
        // start the same load again and throw, hence the return.
        report.add(e);
        return;
    }
    // Loading has already ruled out gaps, so a count of 17 is enough to prove that the numbers 0
    // to 16 all exist.
    if (NPCDetails::count() < 17) report.add(DataError(NPCDetails::folder, 0, "", "the town needs residents 0 to 16"));
    std::map<std::pair<int, int>, std::string> birthdays;
    for (const NPCDetails& d : NPCDetails::all()) {
        // The emplace keeps the first resident found for a day and month, and each later one with
        // the same date is reported against that first one. These faults don't stop the loop, so
        // one run lists them all.
        auto [it, fresh] = birthdays.emplace(std::make_pair(d.birthday, d.birthSeason), d.key);
        if (!fresh)
            report.add(DataError(NPCDetails::folder, 0, d.key, fmt::format("shares its birthday with {}", it->second)));
    }
}

} // namespace

REGISTER_DATA_CHECK("residents", checkResidents)

} // namespace fm
