/*
 * Turns a conversation and its branches into a flat node list and an edge list. SetupGraph stores
 * the root and RecreateGraph rebuilds from nothing. CreateNode and AddBranchingNodes then call
 * each other depth first, sharing nodeIndex (the row among siblings) and convosVisited. Nodes
 * refer to each other by index, because the vector may reallocate while children are added. The
 * conversations must outlive the graph, which keeps plain pointers to them.
 */
#include "residents/conversation/DialogueGraph.h"

#include "residents/conversation/ConversationObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm {

void DialogueNode::Init(const ConversationObject& data) {
    Data = &data;
    title = data.name;
    targetOpenings = data.targetOpenings.sequence;
    playerOptions.clear();
    for (int i = 0; i < data.optionCount(); ++i) playerOptions.push_back(data.playerOption(i));
    targetResponses.clear();
    for (const ConversationSequence& response : data.targetResponses)
        targetResponses.push_back({response.sequence, response.branchToConversation, response.branchToConversation});
}

void DialogueGraph::SetupGraph(const ConversationObject& data) {
    mainConvoData = &data;
    RecreateGraph();
}

void DialogueGraph::RecreateGraph() {
    nodes.clear();
    edges.clear();
    convosVisited.clear();
    nodeIndex = 0;
    if (mainConvoData) CreateNode(*mainConvoData, -1, 0);
}

int DialogueGraph::CreateNode(const ConversationObject& convo, int parent, int) {
    DialogueNode node;
    node.Init(convo);
    if (parent >= 0) {
        const DialogueNode& above = nodes[static_cast<std::size_t>(parent)];
        node.x = above.x + 850;
        // Siblings stack 700 apart: under a parent at (0, 0) the first child lands at (850, -150)
        // and the second at (850, 550).
        node.y = above.y - 150 + 700.f * static_cast<float>(nodeIndex);
    }
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size()) - 1;
    // Marked as visited before descending, so a conversation that branches back to itself or to an
    // ancestor ends the recursion.
    convosVisited.push_back(&convo);
    AddBranchingNodes(convo, index);
    return index;
}

void DialogueGraph::AddBranchingNodes(const ConversationObject& convo, int parent) {
    nodeIndex = 0;
    for (std::size_t r = 0; r < convo.targetResponses.size(); ++r) {
        const ConversationObject* branch = convo.targetResponses[r].branchToConversation;
        if (!branch || std::find(convosVisited.begin(), convosVisited.end(), branch) != convosVisited.end()) continue;
        // The recursion resets nodeIndex for the child's own branches; without restoring it the
        // next sibling would get a wrong row.
        const int kept = nodeIndex;
        const int child = CreateNode(*branch, parent, static_cast<int>(r));
        nodeIndex = kept;
        edges.push_back({parent, child});
        ++nodeIndex;
    }
}

std::string DialogueGraph::print() const {
    std::string out;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const DialogueNode& n = nodes[i];
        out +=
            fmt::format("node {} \"{}\" at ({:.0f}, {:.0f}): {} opening lines, {} options, {} responses\n", i, n.title,
                        n.x, n.y, n.targetOpenings.size(), n.playerOptions.size(), n.targetResponses.size());
    }
    for (const DialogueEdge& e : edges) out += fmt::format("edge {} branchOut -> {} branchEntry\n", e.from, e.to);
    return out;
}

} // namespace fm
