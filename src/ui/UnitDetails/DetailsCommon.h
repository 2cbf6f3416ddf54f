#pragma once

#include <string>
#include <vector>

#include "base/Callback.h"
#include "battle/TerrainAndEnv/WarTerrainType.h"
#include "battle/WarSystem/TroopType.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"
#include "engine/core/math/Color.h"

namespace engine {
class Component;
class GameObject;
class Transform;
class UILabel;
class UITexture;
}  // namespace engine

// What the three detail windows share: the icon, the texts and the press rows.
namespace DetailsCommon {

using PressCallback = Callback<void(engine::GameObject*, bool)>;

// The texture at path, tinted, mirrored for the opponent's side.
void SetIcon(engine::UITexture* icon, const std::string& path, engine::Color color, bool isPlayer);
void SetText(engine::UILabel* label, const std::string& text);
// The localised text, or the key when the table has none.
std::string Localised(const std::string& key);

// Binds the press listener of every child of row; the bound objects are appended to objects.
void BindPressRow(engine::Transform* row, engine::Component* owner, const PressCallback& callback,
                  std::vector<engine::GameObject*>& objects);
void UnbindPressRow(const PressCallback& callback, std::vector<engine::GameObject*>& objects);

// Destroys root's children except keep, last first, taking them out of root at once so that what
// is built next stands alone under it.
void DestroyChildrenNow(engine::Transform* root, const engine::Transform* keep = nullptr);

// The terrain bonus of a unit type; null when the environment table has no entry for it.
const TroopAttribute* TerrainBonus(const std::string& terrainName, TroopType unitType);

}  // namespace DetailsCommon
