/*
 * Holds helpers for filling icons and labels, binding press handlers to a row of children,
 * emptying a container and finding a terrain bonus. The setters and the row and container helpers
 * accept a null target and then do nothing, so callers can pass on a failed lookup.
 */
#include "ui/UnitDetails/DetailsCommon.h"

#include "base/EnumNames.h"
#include "battle/TerrainAndEnv/EnvironmentManager.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"

namespace DetailsCommon {

void SetIcon(engine::UITexture* icon, const std::string& path, engine::Color color, bool isPlayer)
{
    if (icon == nullptr) return;
    icon->SetMainTexture(engine::Texture2D::Load(path));
    icon->SetColor(color);
    icon->SetFlip(isPlayer ? engine::UITexture::Flip::Nothing : engine::UITexture::Flip::Horizontally);
}

void SetText(engine::UILabel* label, const std::string& text)
{
    if (label != nullptr) label->SetText(text);
}

std::string Localised(const std::string& key)
{
    const std::string text = engine::Localization::Get(key);
    return text.empty() ? key : text;
}

void BindPressRow(engine::Transform* row, engine::Component* owner, const PressCallback& callback,
                  std::vector<engine::GameObject*>& objects)
{
    if (row == nullptr) return;
    for (int i = 0; i < row->childCount(); ++i) {
        engine::GameObject* object = row->GetChild(i)->gameObject();
        engine::UIEventListener::Get(object)->onPress.Add(callback, owner);
        // Appending lets one vector collect several rows, which a single UnbindPressRow then
        // releases.
        objects.push_back(object);
    }
}

void UnbindPressRow(const PressCallback& callback, std::vector<engine::GameObject*>& objects)
{
    // These are plain pointers, so unbind before the row's objects are destroyed.
    for (engine::GameObject* object : objects) {
        if (auto* listener = object->GetComponent<engine::UIEventListener>()) listener->onPress.Remove(callback);
    }
    objects.clear();
}

void DestroyChildrenNow(engine::Transform* root, const engine::Transform* keep)
{
    if (root == nullptr) return;
    // Detaching a child shifts the later ones down, so the count runs backwards: with children 0,
    // 1 and 2, removing 2 leaves 0 and 1 where they were.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = root->GetChild(i);
        if (child == keep) continue;
        // Destroy takes effect at the end of the frame, so the child is hidden and detached first.
        child->gameObject()->SetActive(false);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

const TroopAttribute* TerrainBonus(const std::string& terrainName, TroopType unitType)
{
    const auto terrain = ParseEnumName<WarTerrainType>(terrainName);
    // A name that is no terrain type gives the same null as a missing entry.
    if (!terrain) return nullptr;
    const EnvironmentManager::EnvEffect* effect = EnvironmentManager::Instance().FindEnvEffect(*terrain, unitType);
    // The pointer leads into the manager's own entry, so it is good only as long as that entry.
    return effect != nullptr ? &effect->TroopAttrAdd : nullptr;
}

}  // namespace DetailsCommon
