#pragma once
// A play script: one command a line, run against the real game through the test harness. Lines are
// numbered for messages; '#' starts a comment. See docs/data.md for the commands.
#include <string>
#include <vector>

namespace fm::play {

struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;
};

struct Script {
    std::string file;
    std::string scene = "scenes/boot.json";
    bool drawing = true;
    std::vector<Command> commands;
};

/// Reads a script; throws a Fault naming file and line for a line it cannot read.
Script readScript(const std::string& file);
/// Boots the game and runs every command; returns the first failure ("file:line: ..."), or empty.
std::string runScript(const Script& script);

} // namespace fm::play
