#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

// The computer opponent's behaviour tree for one computer-played player, as its war player drives
// it: PrepareAI builds the tree from the opponent script's "behaviours" object (and runs one step
// at once), Update runs one step per tick. The step acts on the battle managers directly and
// queues no command records. The computer opponent's library installs the real tree through the
// factory; until then every player gets the empty tree.
class IWarPlayerAI {
public:
    using Factory = std::function<std::shared_ptr<IWarPlayerAI>(std::int32_t playerId)>;

    IWarPlayerAI() = default;
    IWarPlayerAI(const IWarPlayerAI&) = delete;
    IWarPlayerAI& operator=(const IWarPlayerAI&) = delete;
    virtual ~IWarPlayerAI() = default;

    // A new tree for that player from the installed factory; never null.
    static std::shared_ptr<IWarPlayerAI> Create(std::int32_t playerId);
    // An empty factory puts the empty tree back.
    static void InstallFactory(Factory factory);

    virtual void PrepareAI(const nlohmann::ordered_json& behaviours) = 0;
    // One BehaviourTree.Update.
    virtual void Update() = 0;

private:
    static Factory& FactorySlot()
    {
        static Factory factory;
        return factory;
    }
};

// The empty tree: nothing to build, nothing to do.
class NullWarPlayerAI : public IWarPlayerAI {
public:
    void PrepareAI(const nlohmann::ordered_json&) override {}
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
