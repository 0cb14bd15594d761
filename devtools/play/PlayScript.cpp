/*
 * Turns a text script into commands and plays them in order against one game. readScript splits
 * the lines and sorts start settings from steps; runScript builds the game from those settings and
 * hands the steps to run, stopping at the first that fails. A step that fails in play comes back
 * as a message, while a malformed line or argument is raised through fail. Verbs and arguments are
 * checked only when their step is reached, so a typing mistake late in a script shows up late.
 */
#include "PlayScript.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Fault.h"
#include "engine/storage/Files.h"
#include "engine/ui/Text.h"
#include "support/Game.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace fm::play {
namespace {

// Runs of spaces and tabs count as one break, so a blank line gives an empty list.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Only a missing word takes the fallback. A word that is there must be a number from end to end:
// "12x", "-3" and one too large for an int are all refused, while 0 passes.
int number(const Script& s, const Command& c, std::size_t index, int fallback) {
    if (index >= c.words.size()) return fallback;
    int n = 0;
    const std::string& w = c.words[index];
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    if (ec != std::errc() || end != w.data() + w.size() || n < 0)
        fail("{}:{}: '{}' is not a count of frames", s.file, c.line, w);
    return n;
}

const std::string& word(const Script& s, const Command& c, std::size_t index) {
    if (index >= c.words.size()) fail("{}:{}: '{}' needs more words", s.file, c.line, c.verb);
    return c.words[index];
}

/// A condition named by "wait" and "expect": scene ADDRESS, object NAME, gone NAME, text NAME WORDS...
std::function<bool()> condition(const Script& s, const Command& c, test::Game& game, std::string& what) {
    // The returned test holds the game by reference and must not outlive it; the subject is copied
    // in. The name is looked up again on every call, so an object that appears during a wait is
    // noticed.
    const std::string& kind = word(s, c, 0);
    std::string subject = word(s, c, 1);
    what = kind + " " + subject;
    if (kind == "scene") return [subject] { return SceneLoader::currentAddress() == subject; };
    if (kind == "object") return [subject, &game] { return game.find(subject) != nullptr; };
    if (kind == "gone") return [subject, &game] { return game.find(subject) == nullptr; };
    if (kind == "text") {
        std::string wanted;
        // Words are joined by single spaces, so wider gaps in the script are lost. "text Title
        // Good day" wants exactly "Good day" from Title; with no words after the name, the text
        // must be empty.
        for (std::size_t i = 2; i < c.words.size(); ++i) wanted += (i > 2 ? " " : "") + c.words[i];
        what += " \"" + wanted + "\"";
        return [subject, wanted, &game] {
            Object* o = game.find(subject);
            Text* t = o ? o->get<Text>() : nullptr;
            return t && t->text == wanted;
        };
    }
    fail("{}:{}: unknown condition '{}' (scene, object, gone, text)", s.file, c.line, kind);
}

/// Runs one command; returns a failure message or empty.
std::string run(const Script& s, const Command& c, test::Game& game) {
    std::string where = fmt::format("{}:{}: ", s.file, c.line);
    if (c.verb == "frames") {
        game.step(number(s, c, 0, 1));
    } else if (c.verb == "press") {
        // "press X 0" still presses for one frame.
        game.press(word(s, c, 0), std::max(1, number(s, c, 1, 1)));
    } else if (c.verb == "hold" || c.verb == "release") {
        game.hold(word(s, c, 0), c.verb == "hold");
    } else if (c.verb == "tap") {
        if (!game.tap(word(s, c, 0))) return where + "no active widget named " + c.words[0];
    } else if (c.verb == "shot") {
        if (!game.screenshot(word(s, c, 0))) return where + "no picture could be taken (is drawing on?)";
    } else if (c.verb == "wait") {
        std::string what;
        auto holds = condition(s, c, game, what);
        // A text condition takes every remaining word as wanted text, so it has no room for a
        // limit and uses 1800. For the others the third word is the limit, as in "wait scene
        // ADDRESS 600".
        int limit = c.words.front() == "text" ? 1800 : number(s, c, 2, 1800);
        if (!game.waitFor(holds, limit)) return where + fmt::format("waited {} frames for {}", limit, what);
    } else if (c.verb == "expect") {
        std::string what;
        // Tested once, without stepping any frames; use wait for something that takes time.
        if (!condition(s, c, game, what)()) return where + "expected " + what;
    } else {
        return where + fmt::format("unknown command '{}'", c.verb);
    }
    return {};
}
} // namespace

Script readScript(const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(files::readText(file));
    std::string line;
    bool started = false;
    // Blank and comment lines are counted too, so messages match the line in the script.
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' cuts the line wherever it stands, even inside wanted text.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = wordsOf(line);
        if (words.empty()) continue;
        Command c{number, words.front(), {words.begin() + 1, words.end()}};
        // These two are handed over when the game is built, so they cannot follow a step. If one
        // is repeated, the last line counts.
        if (c.verb == "scene" || c.verb == "draw") {
            if (started) fail("{}:{}: '{}' must come before the first step", file, number, c.verb);
            if (c.words.size() != 1) fail("{}:{}: '{}' takes one word", file, number, c.verb);
            // For draw, any word other than "on" turns drawing off.
            if (c.verb == "scene")
                script.scene = c.words[0];
            else
                script.drawing = c.words[0] == "on";
            continue;
        }
        started = true;
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::string runScript(const Script& script) {
    // One game lasts for the whole script, so each command starts from the state the one before it
    // left.
    test::Game game({.drawing = script.drawing, .scene = script.scene});
    for (const Command& c : script.commands)
        if (std::string failure = run(script, c, game); !failure.empty()) return failure;
    return {};
}

} // namespace fm::play
