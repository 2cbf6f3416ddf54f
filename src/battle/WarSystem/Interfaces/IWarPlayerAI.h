#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/WarSystem/WarContext.h"

class DataReport;
struct WarSceneRecord;

// The computer opponent's behaviour tree for one computer-played player, as its war player drives
// it: PrepareAI builds the tree from the opponent script (and runs one step at once), Update runs
// one step per tick. The step acts on the battle managers directly and queues no command records;
// it reaches them through the battle's context, which the player manager hands each tree it makes.
// The computer opponent's library installs the real tree through the factory, and with it the
// check its scripts must pass; until then every player gets the empty tree and every script serves.
class IWarPlayerAI : public WarContextUser {
public:
    using Json = nlohmann::ordered_json;
    using Factory = std::function<std::shared_ptr<IWarPlayerAI>(std::int32_t playerId)>;
    // Adds the script's problems to report and tells whether trees can be built from it. script is
    // null when the file is missing (missing set) or could not be read (its problem already told);
    // scene is the battle's record, or null where there is none.
    using ScriptCheck = std::function<bool(std::string_view file, const Json* script, bool missing,
                                           const WarSceneRecord* scene, DataReport& report)>;
    // Takes one line of what an opponent did (an action that finished, and how), for a trace.
    using TraceSink = std::function<void(std::string_view line)>;

    IWarPlayerAI() = default;
    IWarPlayerAI(const IWarPlayerAI&) = delete;
    IWarPlayerAI& operator=(const IWarPlayerAI&) = delete;
    virtual ~IWarPlayerAI() = default;

    // A new tree for that player from the installed factory; never null.
    static std::shared_ptr<IWarPlayerAI> Create(std::int32_t playerId);
    // An empty factory puts the empty tree back.
    static void InstallFactory(Factory factory);

    // The installed check, once per battle set-up before any tree is built; without one, true.
    static bool CheckScript(std::string_view file, const Json* script, bool missing, const WarSceneRecord* scene,
                            DataReport& report);
    // An empty check lets every script serve again.
    static void InstallScriptCheck(ScriptCheck check);

    // While a sink is installed, opponents hand it a line per finished action; an empty one stops it.
    static void InstallTraceSink(TraceSink sink) { TraceSinkSlot() = std::move(sink); }
    static bool Tracing() { return static_cast<bool>(TraceSinkSlot()); }
    static void Trace(std::string_view line)
    {
        if (const TraceSink& sink = TraceSinkSlot()) sink(line);
    }

    // scriptName: the script's resource name ("DB/AI/Campaign 3"); script: the whole script, which
    // passed the installed check; scene: the battle's record, or null.
    virtual void PrepareAI(const std::string& scriptName, const Json& script, const WarSceneRecord* scene) = 0;
    // One BehaviourTree.Update.
    virtual void Update() = 0;

private:
    static Factory& FactorySlot()
    {
        static Factory factory;
        return factory;
    }
    static ScriptCheck& ScriptCheckSlot()
    {
        static ScriptCheck check;
        return check;
    }
    static TraceSink& TraceSinkSlot()
    {
        static TraceSink sink;
        return sink;
    }
};

// The empty tree: nothing to build, nothing to do.
class NullWarPlayerAI : public IWarPlayerAI {
public:
    void PrepareAI(const std::string&, const Json&, const WarSceneRecord*) override {}
    void Update() override {}
};

inline std::shared_ptr<IWarPlayerAI> IWarPlayerAI::Create(std::int32_t playerId)
{
    if (const Factory& factory = FactorySlot()) {
        if (auto made = factory(playerId)) return made;
    }
    return std::make_shared<NullWarPlayerAI>();
}

inline void IWarPlayerAI::InstallFactory(Factory factory)
{
    FactorySlot() = std::move(factory);
}

inline bool IWarPlayerAI::CheckScript(std::string_view file, const Json* script, bool missing,
                                      const WarSceneRecord* scene, DataReport& report)
{
    const ScriptCheck& check = ScriptCheckSlot();
    return !check || check(file, script, missing, scene, report);
}

inline void IWarPlayerAI::InstallScriptCheck(ScriptCheck check)
{
    ScriptCheckSlot() = std::move(check);
}
