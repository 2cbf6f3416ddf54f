#pragma once

#include <any>
#include <memory>
#include <vector>

#include "battle/WarSystem/MagicType.h"
#include "engine/core/object/Component.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

// The magic-item bar of a window: each direct child of its node is the slot of the player's
// catalogue's magic type in that place, showing its stock ("Icon", "Count", "AddIcon" for an empty
// stock; "LockedLbl" for a locked slot). A tap opens "UIMagicDetails" on the type. Slots hear the
// stock count events for as long as the bar exists.
class MagicItemsCtrl : public engine::Component {
public:
    class MagicItem {
    public:
        MagicItem(MagicItemsCtrl& bar, engine::Transform* slot, MagicType type, bool isLocked);
        MagicItem(const MagicItem&) = delete;
        MagicItem& operator=(const MagicItem&) = delete;

        void UpdateCount(int count);
        void OnClickItem();
        void OnMagicItemsCountUpdateEventHandler(const std::any& arg);
        void Destroy();

        MagicType magicType;
        bool isLocked;
        engine::UIButton* mBtn = nullptr;
        engine::UILabel* mCountLbl = nullptr;
        engine::UITexture* mIcon = nullptr;
        engine::GameObject* mAddIcon = nullptr;

    private:
        MagicItemsCtrl& mBar;
    };

    MagicItemsCtrl();

    void InitItems();
    void DestroyAllItems();

    std::vector<std::unique_ptr<MagicItem>> itemList;

protected:
    void Awake() override;
    void OnDestroy() override;
};
