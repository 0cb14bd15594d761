// fenmoor_play SCRIPT: plays the real game from a text script and exits 1 at the first failed step.
#include "PlayScript.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fenmoor_play SCRIPT\n");
        return 2;
    }
    try {
        fm::play::Script script = fm::play::readScript(argv[1]);
        std::string failure = fm::play::runScript(script);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return 1;
        }
        std::printf("%s: %zu steps played\n", argv[1], script.commands.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
