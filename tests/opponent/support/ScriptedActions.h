#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "opponent/BehaviourTree/BehaviourActions.h"
#include "opponent/BehaviourTree/BehaviourContexts.h"
#include "opponent/BehaviourTree/BehaviourParams.h"

// Providers for engine tests. Actions answer from a script per name, "SRF": the first call answers
// SUCCESS, the next RUNNING, then FAILED, the last letter repeating; a name without a script has no
// handler. Every call is logged as the name, with "@" and the context's name when one is handed in.
// Contexts and parameter records are named records; every provider call is logged in order.
class NamedRecord : public BehaviourRecord {
public:
    explicit NamedRecord(std::string name) : name(std::move(name)) {}
    std::string name;
};

class ScriptedActions : public BehaviourActions {
public:
    using Answers = std::map<std::string, std::string>;

    ScriptedActions() = default;
    explicit ScriptedActions(Answers answers) : answers(std::move(answers)) {}

    BehaviourActionHandler GetActionHandler(std::string_view name) override
    {
        asked.emplace_back(name);
        const auto found = answers.find(std::string(name));
        if (found == answers.end()) return {};
        return [this, key = found->first](BehaviourRecord* context, BehaviourRecord*) {
            std::string entry = key;
            if (auto* named = dynamic_cast<NamedRecord*>(context)) entry += "@" + named->name;
            calls.push_back(entry);
            const std::string& script = answers.at(key);
            const std::size_t at = std::min(position[key]++, script.size() - 1);
            switch (script[at]) {
                case 'S':
                    return BehaviourStatus::SUCCESS;
                case 'R':
                    return BehaviourStatus::RUNNING;
                default:
                    return BehaviourStatus::FAILED;
            }
        };
    }

    // The calls since the last Take, space-separated.
    std::string Take()
    {
        std::string joined;
        for (const std::string& call : calls) joined += (joined.empty() ? "" : " ") + call;
        calls.clear();
        return joined;
    }

    std::map<std::string, std::string> answers;
    std::map<std::string, std::size_t> position;
    std::vector<std::string> calls;
    std::vector<std::string> asked;
};

class NamedContexts : public BehaviourContexts {
public:
    std::unique_ptr<BehaviourRecord> GetContext(std::string_view name) override
    {
        asked.emplace_back(name);
        return std::make_unique<NamedRecord>(std::string(name));
    }
    std::vector<std::string> asked;
};

class NamedParams : public BehaviourParams {
public:
    std::unique_ptr<BehaviourRecord> GetParams(const Json* options) override
    {
        const std::string name = options ? options->value("name", std::string("?")) : std::string("none");
        asked.push_back(name);
        return std::make_unique<NamedRecord>(name);
    }
    std::vector<std::string> asked;
};
