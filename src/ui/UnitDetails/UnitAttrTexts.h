#pragma once

#include <string>

#include "battle/WarSystem/Troops/TroopAttribute.h"

namespace engine {
class Transform;
class UILabel;
}  // namespace engine

// How the detail windows write a unit's figures. Attack, damage and defence are shown x 5 and the
// two intervals in seconds (ticks / 5, a tick being 0.2 s).
namespace UnitAttrTexts {

constexpr int ATTR_DISPLAY_FACTOR = 5;
constexpr float TICKS_PER_SEC = 5.0f;
constexpr const char* HIT_OR_MOVEMENT_SPEED_STR_TEMPLATE = "{0:F1}sec";

// The localised "{0:F1}sec" filled with seconds.
std::string SpeedText(float seconds);
// A whole-number bonus: 0 a grey "--", positive green with "+", negative red.
std::string GetDisplayStrForAttrAddValue(int value);
// A bonus in seconds: 0 a grey "--", positive (slower) red with "+", negative (faster) green.
std::string GetDisplayStrForSpeedArrtAddValue(float seconds);

// The seven labels of a troop's or commander's figures ("Hitpoints" ... "Range").
class ValuesObj {
public:
    void Bind(engine::Transform* root);
    void ResetData(const TroopAttribute& attr) const;

    engine::UILabel* Label(const char* name) const;

private:
    engine::Transform* mRoot = nullptr;
    engine::UILabel* mHpLbl = nullptr;
    engine::UILabel* mAttackLbl = nullptr;
    engine::UILabel* mDamageLbl = nullptr;
    engine::UILabel* mDefenceLbl = nullptr;
    engine::UILabel* mHitSpeedLbl = nullptr;
    engine::UILabel* mMovementSpeedLbl = nullptr;
    engine::UILabel* mRangeLbl = nullptr;
};

}  // namespace UnitAttrTexts
