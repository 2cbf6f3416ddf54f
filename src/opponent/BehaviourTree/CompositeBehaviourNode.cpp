/*
 * Builds a composite's children from its options and removes those that are disabled; without a
 * "children" array it stays empty and so counts as disabled.
 */
#include "opponent/BehaviourTree/CompositeBehaviourNode.h"

CompositeBehaviourNode::CompositeBehaviourNode(BehaviourActions& actions, BehaviourContexts& contexts,
                                               BehaviourParams& params, const Json& options)
    : BehaviourNode(actions, contexts, params, options)
{
    if (!options.is_object()) return;
    const auto children = options.find(CHILDREN_KEY);
    if (children == options.end() || !children->is_array()) return;
    childrenNodes.reserve(children->size());
    for (const Json& child : *children) {
        childrenNodes.push_back(GetNodeByOptions(actions, contexts, params, child));
    }
}

bool CompositeBehaviourNode::IsDisabled() const
{
    return childrenNodes.empty() || IsCounterSpent();
}

// The index must be below ChildCount(). Erasing destroys the child: of A, B and C, dropping index
// 1 puts C there, so a caller walking by index must not advance after true.
bool CompositeBehaviourNode::DropIfDisabled(int index)
{
    const auto at = childrenNodes.begin() + index;
    if (!(*at)->IsDisabled()) return false;
    childrenNodes.erase(at);
    return true;
}
