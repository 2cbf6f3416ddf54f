#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FSMMachine.h"
#include "battle/WarSystem/MagicType.h"
#include "engine/core/math/Color.h"
#include "engine/core/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UITexture;
class UIWidget;
}  // namespace engine

// One floating message on its template object: shown 1.8 s, then faded at 0.8 alpha per second,
// then parked at y 1000 until it is reused. Engine time drives it.
class MsgItemCtrl {
public:
    static constexpr const char* ITEMS_MSG_PREF = "item_";
    static constexpr float SHOW_DURATION = 1.8f;
    static constexpr float FADE_OUT_SPEED = 0.8f;
    static constexpr float HIDE_POS_Y = 1000.0f;

    // An item message is exactly "item_" + a magic type's name + "_" + an integer.
    struct ItemMsg {
        MagicType type;
        std::string iconName;
        std::string count;
    };
    static std::optional<ItemMsg> ParseItemMsg(std::string_view text);

    // Puts the object under parent at the origin and shows the text.
    MsgItemCtrl(engine::GameObject* msgObj, engine::Transform* parent, const std::string& text, engine::Color color);
    MsgItemCtrl(const MsgItemCtrl&) = delete;
    MsgItemCtrl& operator=(const MsgItemCtrl&) = delete;

    // A hidden message shows anew; any other keeps its state.
    void Reset(const std::string& text, engine::Color color);
    void MoveUp(float offset);
    void Update();
    bool IsHide() const { return mFsm.State() == FSMState::UI_MSG_HIDE; }
    // Texts that do not match the item form are shown as they are.
    void UpdateMsgUI(const std::string& text, engine::Color color);

    engine::Transform* Trans() const { return trans.Get(); }
    FSMState State() const { return mFsm.State(); }
    // The icon path an item message shows; empty for a plain one.
    const std::string& ItemIconPath() const { return mItemIconPath; }

private:
    static const FSMTableOf<MsgItemCtrl>& Table();
    void OnShow_Start();
    void OnShow_Update();
    void OnFadeOut_Update();
    void OnHide_Start();
    void Nothing() {}

    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::GameObject> normalRootObj;
    engine::Ref<engine::UILabel> text;
    engine::Ref<engine::GameObject> itemsRootObj;
    engine::Ref<engine::UILabel> countLbl;
    engine::Ref<engine::UITexture> img;
    engine::Ref<engine::UIWidget> widget;
    float nextEventTime = 0.0f;
    std::string mItemIconPath;
    FSMMachine mFsm;
};
