#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "opponent/BehaviourTree/BehaviourNode.h"

// One tree, built once from the root node object and ticked once per battle tick. The root
// receives no context, and its answer is dropped: a root that finished or is disabled is still
// ticked.
class BehaviourTree {
public:
    using Json = nlohmann::ordered_json;

    BehaviourTree(BehaviourActions& actions, BehaviourContexts& contexts, BehaviourParams& params,
                  const Json& rootOptions);

    void Update();

    BehaviourNode& Root() const { return *root; }

private:
    std::unique_ptr<BehaviourNode> root;
};
