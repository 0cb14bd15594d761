/*
 * Reads the recipe rows, checks them and appends their rules to the catalogue's items, where the
 * lookups find them. The data check works on the data files alone and gathers the problems it
 * finds across tables, while mergeRecipes throws at the first bad row. Both go through
 * readRecipes, so the basic limits are the same for each. The lookups see no recipe from the file
 * until mergeRecipes has run, and they match a rule by turning its machine name into a tile object
 * id.
 */
#include "world/changers/ItemChangeRules.h"

#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "player/skills/CharLevelManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace fm {
namespace {

constexpr const char* kRecipes = "recipes/changers.json";

// The position in the catalogue serves as the item id. Inert entries are passed over, so a recipe
// naming one is treated as naming an unknown item.
int keyIndex(const List<InventoryItem>& catalogue, const std::string& key) {
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].key == key && !catalogue[i].inert) return static_cast<int>(i);
    return -1;
}

// The rows as read, refusing what can be judged without the other tables.
std::vector<std::pair<ChangerRecipe, int>> readRecipes() {
    std::vector<std::pair<ChangerRecipe, int>> out;
    // A missing file means no recipes, not an error.
    if (!Assets::exists(kRecipes)) return out;
    const DataRows file = dataRows(kRecipes);
    for (const auto& [row, entry] : file.rows) {
        ChangerRecipe recipe;
        fromJson(*row, recipe, kRecipes, entry, JsonReadOptions{.strict = true});
        // Every refusal carries the row's line and entry, so the message points at the data to
        // correct.
        const auto refuse = [&](const std::string& message) { throw DataError(kRecipes, row->line(), entry, message); };
        if (recipe.item.empty() || recipe.changesAndTheirChanger.empty())
            refuse("a row names its item and its machines");
        for (const ItemChangeRule& rule : recipe.changesAndTheirChanger) {
            if (rule.machine.empty()) refuse("every rule names its machine");
            // The two tests are equal when both fields are empty or both are filled, so this
            // refuses a rule with no result as well as one with two.
            if (rule.changesInto.empty() == rule.changesWhenCompleteTable.empty())
                refuse("a rule gives either a result item or a result table");
            // The countdown leans on these limits: the seconds refill every cycle, and
            // loadChangers drops a saved record whose cycle time is below 1.
            if (rule.amountNeeded < 1 || rule.cycles < 1 || rule.secondsToComplete < 1 || rule.daysToComplete < 0)
                refuse("amounts, cycles and seconds start at 1; days at 0");
        }
        // The line travels with the recipe so that later checks against other tables can still
        // name the row.
        out.emplace_back(std::move(recipe), row->line());
    }
    return out;
}

void checkRecipes(DataReport& report) {
    // Every tile object is kept with whether it is a machine; a hasChanger that is absent or not a
    // boolean counts as no.
    std::map<std::string, bool> machines;
    for (const auto& address : Assets::list("objects", ".json"))
        for (const auto& [row, entry] : dataRows(address).rows) {
            const Json* changer = row->find("hasChanger");
            machines[entry] = changer && changer->isBool() && changer->asBool();
        }
    std::set<std::string> items, tables;
    for (const auto& address : Assets::list("items", ".json"))
        for (const auto& [row, entry] : dataRows(address).rows) items.insert(entry);
    for (const auto& address : Assets::list("loot", ".json"))
        for (const auto& [row, entry] : dataRows(address).rows) tables.insert(entry);
    std::vector<std::pair<ChangerRecipe, int>> recipes;
    try {
        recipes = readRecipes();
    } catch (const DataError& e) {
        // Reading stops at the first malformed row, so that one error is reported alone and the
        // cross checks are skipped. Those, by contrast, go on after each problem.
        report.add(e);
        return;
    }
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& [recipe, line] : recipes)
        for (const ItemChangeRule& rule : recipe.changesAndTheirChanger) {
            const auto problem = [&, line = line](const std::string& message) {
                report.add(DataError(kRecipes, line, recipe.item, message));
            };
            if (!items.count(recipe.item)) problem(fmt::format("unknown item '{}'", recipe.item));
            if (!rule.changesInto.empty() && !items.count(rule.changesInto))
                problem(fmt::format("unknown result '{}'", rule.changesInto));
            if (!rule.changesWhenCompleteTable.empty() && !tables.count(rule.changesWhenCompleteTable))
                problem(fmt::format("unknown loot table '{}'", rule.changesWhenCompleteTable));
            auto machine = machines.find(rule.machine);
            if (machine == machines.end() || !machine->second)
                problem(fmt::format("'{}' is not a tile object with a changer part", rule.machine));
            // The set holds each pair of item and machine once. A repeated pair is reported
            // because ruleFor stops at the first match and would never reach the second rule.
            if (!seen.emplace(recipe.item, rule.machine).second) problem("a second rule for the same item and machine");
        }
}

} // namespace

REGISTER_DATA_CHECK("changer recipes", checkRecipes)

namespace changers {

void mergeRecipes(List<InventoryItem>& catalogue) {
    for (auto& [recipe, line] : readRecipes()) {
        const int id = keyIndex(catalogue, recipe.item);
        if (id < 0) throw DataError(kRecipes, line, recipe.item, "names an item the catalogue does not have");
        // Item 0 reads as an empty machine's status, so it can never be inside one.
        if (id == 0) throw DataError(kRecipes, line, recipe.item, "the first item can never go into a machine");
        // All results are looked up before the item is touched, so a refused row adds none of its
        // rules. Rules that draw from a table have no result item to look up.
        for (const ItemChangeRule& rule : recipe.changesAndTheirChanger)
            if (!rule.changesInto.empty() && keyIndex(catalogue, rule.changesInto) < 0)
                throw DataError(kRecipes, line, recipe.item, "names a result the catalogue does not have");
        InventoryItem& item = catalogue[static_cast<std::size_t>(id)];
        // The first row for an item creates its change part and later rows append to it. File
        // order therefore decides which rule ruleFor finds first.
        if (!item.itemChange) item.itemChange = ItemChange{};
        auto& rules = item.itemChange->changesAndTheirChanger;
        rules.insert(rules.end(), recipe.changesAndTheirChanger.begin(), recipe.changesAndTheirChanger.end());
    }
}

// The pointer leads into the rules of the given change, so it must not be kept past a change to
// that list.
const ItemChangeRule* ruleFor(const ItemChange& change, int changerId) {
    // A changer without a tile object view has the id -1, which must match no rule.
    if (changerId < 0) return nullptr;
    for (const ItemChangeRule& rule : change.changesAndTheirChanger)
        if (ObjectTables::objectId(rule.machine) == changerId) return &rule;
    return nullptr;
}

// A rule with a table draws anew at each call, so two calls for one cycle may disagree;
// ejectItemOnCycle asks once and uses that answer for the whole drop.
int getChangerResultId(const ItemChange& change, int changerId) {
    const ItemChangeRule* rule = ruleFor(change, changerId);
    const Inventory* catalogue = Inventory::instance();
    if (!rule || !catalogue) return -1;
    if (!rule->changesWhenCompleteTable.empty()) {
        InventoryItemLootTable* table = LootTables::table(rule->changesWhenCompleteTable);
        return table ? table->getRandomDropFromTable() : -1;
    }
    return catalogue->idOfKey(rule->changesInto);
}

// The -1 for a missing rule cannot be mistaken for a real time, as readRecipes accepts nothing
// below 1 second.
int getChangeTime(const ItemChange& change, int changerId) {
    const ItemChangeRule* rule = ruleFor(change, changerId);
    return rule ? rule->secondsToComplete : -1;
}

int getChangeDays(const ItemChange& change, int changerId) {
    const ItemChangeRule* rule = ruleFor(change, changerId);
    return rule ? rule->daysToComplete : -1;
}

int getCycles(const ItemChange& change, int changerId) {
    const ItemChangeRule* rule = ruleFor(change, changerId);
    return rule ? rule->cycles : -1;
}

// Unlike the lookups above, a missing rule gives 0 here, matching what returnAmountNeeded gives
// for an item without change rules.
int getAmountNeeded(const ItemChange& change, int changerId) {
    const ItemChangeRule* rule = ruleFor(change, changerId);
    return rule ? rule->amountNeeded : 0;
}

// Tests only that a rule exists; the amount held is checked by checkIfCanBeDeposited, which reads
// this peer's own pockets.
bool checkIfCanBeDepositedServer(const ItemChange& change, int changerId) { return ruleFor(change, changerId); }

bool checkIfCanBeDeposited(const ItemChange& change, int itemId, int changerId) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets || changerId < 0) return false;
    // The amount is taken over all slots together, so a rule needing 5 is met by stacks of 3 and
    // 2.
    const int held = pockets->getAmountOfItemInAllSlots(itemId);
    for (const ItemChangeRule& rule : change.changesAndTheirChanger)
        if (ObjectTables::objectId(rule.machine) == changerId && rule.amountNeeded <= held) return true;
    return false;
}

void checkTask(const ItemChange& change, int changerId) {
    const Inventory* catalogue = Inventory::instance();
    for (const ItemChangeRule& rule : change.changesAndTheirChanger) {
        if (changerId < 0 || ObjectTables::objectId(rule.machine) != changerId) continue;
        // Task type 0 stands for no task.
        if (rule.taskType != 0) DailyTaskGenerator::doATask(rule.taskType, 1);
        // The skill number comes from the data, so it is kept within the known skills before the
        // cast. A rule that fails here has still counted its task.
        if (!rule.givesXp || rule.xPType < 0 || rule.xPType >= CharLevelManager::skillCount) continue;
        CharLevelManager::addXp(static_cast<CharLevelManager::SkillTypes>(rule.xPType), 1);
        // A table's result is not known at deposit time, so such a rule gives its experience but
        // adds nothing to the day's tally.
        const int result = catalogue && !rule.changesInto.empty() ? catalogue->idOfKey(rule.changesInto) : -1;
        if (result >= 0) CharLevelManager::addToDayTally(result, 1, rule.xPType);
    }
}

} // namespace changers
} // namespace fm
