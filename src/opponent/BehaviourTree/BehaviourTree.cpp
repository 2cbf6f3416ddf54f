/*
 * Builds the root, and through it every node below, on construction, then passes each Update on as
 * one tick.
 */
#include "opponent/BehaviourTree/BehaviourTree.h"

BehaviourTree::BehaviourTree(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                             const Json& rootOptions)
    : root(BehaviourNode::GetNodeByOptions(actions, contexts, params, rootOptions))
{
}

void BehaviourTree::Update()
{
    (void)root->DoAction(nullptr);
}
