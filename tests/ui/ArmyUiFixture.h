/*
 * Gives tests of the army windows a controlled set of game data: two in-memory profiles and two
 * lookup tables, placed in the interfaces' slots before each test and taken out after it. A test
 * fills the tables, sets the star total and then opens a window, which can find that data through
 * the installed interfaces. The fixture keeps shared pointers to the concrete objects, so a test
 * can still change their contents once they are installed.
 */
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ClientEventManager.h"
#include "battle/GameUtils/ICampaignStars.h"
#include "battle/GameUtils/StrategyInfos.h"
#include "battle/WarSystem/Interfaces/IGameUserProfile.h"
#include "battle/WarSystem/Interfaces/IStrategyManager.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Strategy/StrategyData.h"
#include "battle/WarSystem/Troops/TroopData.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "ui/UIComponents.h"
#include "ui/WarUiFixture.h"

// Unit tables the test writes itself.
class TableTroopsManager : public NullTroopsManager {
public:
    // An unknown type gives null. The pointer leads into the map itself, and std::map does not
    // move its entries when others are added, so it holds until that entry is erased.
    const TroopData* GetTroopDataByType(TroopType type) const override
    {
        const auto it = troops.find(type);
        return it != troops.end() ? &it->second : nullptr;
    }
    std::map<TroopType, TroopData> troops;
};

class TableStrategyManager : public NullStrategyManager {
public:
    const StrategyData* GetStrategyDataByType(StrategyType type) const override
    {
        const auto it = formations.find(type);
        return it != formations.end() ? &it->second : nullptr;
    }
    std::map<StrategyType, StrategyData> formations;
};

// The army windows over the committed templates, with a profile, a star total and unit tables of
// the test's own.
class ArmyUiFixture : public WarUiFixture {
protected:
    void SetUp() override
    {
        WarUiFixture::SetUp();
        RegisterUIComponents();
        IWarProfile::Install(profile);
        IGameUserProfile::Install(userProfile);
        ITroopsManager::Install(troops);
        IStrategyManager::Install(formations);
        SetStars(0);
    }
    void TearDown() override
    {
        // The base class is torn down while the slots are still filled; only then are they
        // emptied, so no later test finds this one's data.
        WarUiFixture::TearDown();
        IWarProfile::Install(nullptr);
        IGameUserProfile::Install(nullptr);
        ITroopsManager::Install(nullptr);
        IStrategyManager::Install(nullptr);
        StrategyInfos::Instance().SetCampaignStars(nullptr);
    }

    // The star total is held in two places, the profile and StrategyInfos. Both are set here so
    // that they agree.
    void SetStars(int total)
    {
        profile->totalStarCount = total;
        StrategyInfos::Instance().SetCampaignStars(std::make_shared<FixedCampaignStars>(total));
    }

    // A second call for the same type finds the same entry: the name is replaced and the other
    // fields stay. The reference remains valid as more troops are added.
    TroopData& AddTroop(TroopType type, const char* name)
    {
        TroopData& data = troops->troops[type];
        data.MType = type;
        data.Name = name;
        return data;
    }

    template <class T>
    T* Window(const char* name)
    {
        return dynamic_cast<T*>(ui().GetOrCreateWindow(name));
    }

    // How often each client event fired since the test began.
    int Fired(ClientEvent id) const
    {
        const auto it = fired.find(id);
        return it != fired.end() ? it->second : 0;
    }
    // Counting starts with this call, not with the test; an event never passed here reads as 0
    // from Fired.
    void CountEvent(ClientEvent id)
    {
        ClientEventManager::Instance().Register(
            id, Callback<void(const std::any&)>::FromLambda([this, id](const std::any&) { ++fired[id]; }));
    }

    static engine::GameObject* Obj(engine::Transform* root, const char* path)
    {
        engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
        return found != nullptr ? found->gameObject() : nullptr;
    }

    std::shared_ptr<MemoryWarProfile> profile = std::make_shared<MemoryWarProfile>();
    std::shared_ptr<MemoryGameUserProfile> userProfile = std::make_shared<MemoryGameUserProfile>();
    std::shared_ptr<TableTroopsManager> troops = std::make_shared<TableTroopsManager>();
    std::shared_ptr<TableStrategyManager> formations = std::make_shared<TableStrategyManager>();
    std::map<ClientEvent, int> fired;
};
