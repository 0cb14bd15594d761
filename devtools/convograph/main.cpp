// convograph: prints a conversation and every conversation it branches to as a graph of nodes with
// their places on a sheet, and the edges between them, for writers checking how a talk flows.
//
//     build/devtools/convograph/convograph <conversation name> [data folder]
#include "engine/assets/Assets.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/DialogueGraph.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: convograph <conversation name> [data folder]\n");
        return 2;
    }
    if (argc > 2) fm::Assets::setDataFolder(argv[2]);
    const fm::ConversationObject* root = fm::ConversationAssets::get(argv[1]);
    if (!root) {
        std::fprintf(stderr, "no conversation is named %s\n", argv[1]);
        return 1;
    }
    fm::DialogueGraph graph;
    graph.SetupGraph(*root);
    std::fputs(graph.print().c_str(), stdout);
    return 0;
}
