/*
 * Gives battlefield tests units and patterns whose values are set directly. The two fakes
 * implement the troop and war base interfaces over public fields, so a test changes a unit by
 * assigning a field and the code under test sees it through the virtual getters. Terrain effects
 * are added to attrs and subtracted on removal, so matching calls bring attrs back to where it
 * began. UniformPattern builds a PotencialMap with one value in all its cells.
 */
#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "battle/PotencialField/PotencialMap.h"
#include "battle/WarSystem/Interfaces/ITroop.h"
#include "battle/WarSystem/Interfaces/IWarBase.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"

// Units for the battlefield's tests: they keep the terrain effects they were given, so a test can
// check that every addition was undone.
struct FakeTroop : ITroop {
    // The terrain type starts equal to the troop type; a test that needs them to differ assigns
    // envType afterwards. In the initializer list the plain names mean the parameters, not the
    // fields.
    FakeTroop(std::int32_t id, bool isPlayer, std::int32_t score = 10, TroopType type = TroopType::SWORDSMAN)
        : id(id), player(isPlayer), score(score), type(type), envType(type)
    {
    }

    bool IsPlayer() const override { return player; }
    TroopType MTroopType() const override { return type; }
    TroopType RelateEnvTroopType() const override { return envType; }
    void AddEnvEffect(const EnvironmentManager::EnvEffect& effect) override
    {
        attrs = attrs + effect.TroopAttrAdd;
        // An effect added and removed leaves attrs the same as one that was not added at all. The
        // two counts tell these cases apart.
        ++envAdds;
    }
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect& effect) override
    {
        attrs = attrs - effect.TroopAttrAdd;
        ++envRemoves;
    }
    // Ignores the attacker's position and answers with the unit's own.
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos) const override { return pos; }
    std::int32_t Id() const override { return id; }
    std::int32_t Score() const override { return score; }
    bool IsBuilding() const override { return building; }
    bool IsDying() const override { return dying; }
    std::int32_t HandledByStrategyId() const override { return strategyId; }

    std::int32_t id;
    bool player;
    std::int32_t score;
    TroopType type;
    TroopType envType;
    bool building = false;
    bool dying = false;
    std::int32_t strategyId = -1;
    // Not set by the constructor, so a test that depends on the position must assign it.
    WarUtils::WarPos pos;
    TroopAttribute attrs{};
    int envAdds = 0;
    int envRemoves = 0;
};

// Unlike the troop, a base gets its position on construction, and both position getters return it.
// It has no separate terrain type and doesn't count the effects, so a test can check only their
// sum.
struct FakeWarBase : IWarBase {
    FakeWarBase(std::int32_t id, bool isPlayer, WarUtils::WarPos at, std::int32_t score = 50,
                TroopType type = TroopType::WB_ARMS)
        : id(id), player(isPlayer), score(score), type(type), pos(at)
    {
    }

    bool IsPlayer() const override { return player; }
    TroopType MTroopType() const override { return type; }
    TroopType RelateEnvTroopType() const override { return type; }
    void AddEnvEffect(const EnvironmentManager::EnvEffect& effect) override { attrs = attrs + effect.TroopAttrAdd; }
    void RemoveEnvEffect(const EnvironmentManager::EnvEffect& effect) override { attrs = attrs - effect.TroopAttrAdd; }
    WarUtils::WarPos GetTheBestAttackTargetPos(WarUtils::WarPos) const override { return pos; }
    std::int32_t Id() const override { return id; }
    std::int32_t Score() const override { return score; }
    bool IsBuilding() const override { return building; }
    WarUtils::WarPos CurPos() const override { return pos; }

    std::int32_t id;
    bool player;
    std::int32_t score;
    TroopType type;
    WarUtils::WarPos pos;
    bool building = false;
    TroopAttribute attrs{};
};

// A rows x cols pattern without margin whose every cell holds value (id 10000000, as the troops
// manager builds it).
inline PotencialMap UniformPattern(int rows, int cols, std::int32_t value)
{
    // For 2 rows, 3 columns and the value 5 this becomes [[5,5,5],[5,5,5]].
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (int r = 0; r < rows; ++r) {
        nlohmann::ordered_json line = nlohmann::ordered_json::array();
        for (int c = 0; c < cols; ++c) line.push_back(value);
        data.push_back(line);
    }
    // The nested braces become a JSON object, because each inner pair starts with a string.
    return PotencialMap::CreateMapByHashtable(10000000, {{"rows", rows}, {"cols", cols}, {"data", data}});
}
