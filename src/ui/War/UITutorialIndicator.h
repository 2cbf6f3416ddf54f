#pragma once

#include "base/Callback.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/Ref.h"
#include "ui/UIBehaviour.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class UIWidget;
}  // namespace engine

// An arrow on a HUD control or a battlefield cell over a full-screen mask that takes every tap;
// a tap on the target (a cell within one of the target, or inside the control's bounds) runs the
// callback once and hides the pointer. A pointer whose target is gone hides itself and logs, so it
// never swallows the player's taps for good.
class UITutorialIndicator : public UIBehaviour {
public:
    using IndicatorCallback = Callback<void()>;

    static constexpr int WAR_POS_TOLERANCE = 1;
    static constexpr int TUTORIAL_INDICATOR_ORIENTATION_TO_RIGHT = 1;
    static constexpr int TUTORIAL_INDICATOR_ORIENTATION_TO_LEFT = 2;
    static constexpr int TUTORIAL_INDICATOR_ORIENTATION_TO_UP = 3;
    static constexpr int TUTORIAL_INDICATOR_ORIENTATION_TO_DOWN = 4;
    static constexpr const char* TUTORIAL_INDICATOR_TO_RIGHT_PREF_PATH = "UI/Prefabs/TutorialIndicator_ToRight";
    static constexpr const char* TUTORIAL_INDICATOR_TO_LEFT_PREF_PATH = "UI/Prefabs/TutorialIndicator_ToLeft";
    static constexpr const char* TUTORIAL_INDICATOR_TO_UP_PREF_PATH = "UI/Prefabs/TutorialIndicator_ToUp";
    static constexpr const char* TUTORIAL_INDICATOR_TO_DOWN_PREF_PATH = "UI/Prefabs/TutorialIndicator_ToDown";

    // A displayed pointer moves to the new target and takes the new callback.
    void ShowTutorialIndicator(bool isIndicatingWarPos, int indicatorOrientation, engine::Transform* expectedItemTrans,
                               WarUtils::WarPos expectedWarPos, IndicatorCallback clickAtPosCallback);
    // A tap on the mask at that screen position.
    void OnClickAtScreenPos(engine::Vector2 screenPos);

    engine::Transform* IndicatorRoot() const { return mIndicatorRoot; }
    engine::GameObject* CurIndicatorObj() const { return mCurIndicatorObj.Get(); }

    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_Update() override;
    void OnDisplay_End() override;

private:
    void OnClickMaskObj(engine::GameObject* sender);
    // False (logged, pointer hidden) when the target is gone.
    bool UpdateIndicatorPos();
    void TryToCallback();
    void DestroyArrow();

    engine::Camera* uiCam = nullptr;
    engine::GameObject* mMask = nullptr;
    engine::Transform* mIndicatorRoot = nullptr;
    engine::Ref<engine::GameObject> mCurIndicatorObj;
    bool isIndicatingWarPos = false;
    IndicatorCallback clickAtPosCallback;
    WarUtils::WarPos expectedWarPos;
    engine::Ref<engine::Transform> expectedItemTrans;
};
