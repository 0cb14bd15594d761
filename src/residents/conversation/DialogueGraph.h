#pragma once
// DialogueGraph: a conversation and every conversation its responses branch to, laid out as nodes with
// an entry and an exit port and edges between them, for writers to inspect. Each conversation gets one
// node; a branch back to one already shown draws no edge. The game never uses it; a devtool prints it.
#include <string>
#include <vector>

namespace fm {

class ConversationObject;

struct TargetResponsesGraphVisualiser {
    std::vector<std::string> sequence;
    const ConversationObject* branchToConversation = nullptr;
    /// The branch as first read, so that an editor can tell a changed branch.
    const ConversationObject* previousBranchToConversationValue = nullptr;
};

struct DialogueNode {
    std::string title;
    std::vector<std::string> targetOpenings;
    std::vector<std::string> playerOptions;
    std::vector<TargetResponsesGraphVisualiser> targetResponses;
    const ConversationObject* Data = nullptr;
    /// Place on the sheet.
    float x = 0, y = 0;
    void Init(const ConversationObject& data);
};

struct DialogueEdge {
    /// Node indices: the parent's "branchOut" port to the child's "branchEntry" port.
    int from = -1, to = -1;
};

class DialogueGraph {
public:
    const ConversationObject* mainConvoData = nullptr;
    std::vector<const ConversationObject*> convosVisited;
    int nodeIndex = 0;
    std::vector<DialogueNode> nodes;
    std::vector<DialogueEdge> edges;

    void SetupGraph(const ConversationObject& data);
    void RecreateGraph();
    /// Makes the node of `convo` under `parent` (-1 for the root) and its branches; its index.
    int CreateNode(const ConversationObject& convo, int parent, int responseIndex);
    void AddBranchingNodes(const ConversationObject& convo, int parent);
    /// The graph as text: one line per node with its place, then one per edge.
    std::string print() const;
};

} // namespace fm
