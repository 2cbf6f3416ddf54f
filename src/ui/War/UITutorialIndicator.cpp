/*
 * Points an arrow at a battlefield cell or a HUD control and waits for a tap on it.
 * ShowTutorialIndicator stores the target and callback, builds the arrow and shows the window;
 * each display update then moves the arrow root after the target. Taps reach OnClickAtScreenPos
 * through the mask, are tested against the target and, on a hit, run the callback and hide the
 * window. UpdateIndicatorPos is also the check that the target still exists, so it has to succeed
 * before the target is used.
 */
#include "ui/War/UITutorialIndicator.h"

#include <cstdlib>

#include "battle/WarScene/WarScene.h"
#include "battle/WarSystem/WarManager.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/UICamera.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UIWidget.h"
#include "ui/UIManager.h"
#include "ui/War/UITapSound.h"

namespace {

// Gives null for an orientation outside 1 to 4, which the caller logs.
const char* ArrowPath(int orientation)
{
    switch (orientation) {
        case UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_RIGHT:
            return UITutorialIndicator::TUTORIAL_INDICATOR_TO_RIGHT_PREF_PATH;
        case UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_LEFT:
            return UITutorialIndicator::TUTORIAL_INDICATOR_TO_LEFT_PREF_PATH;
        case UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_UP:
            return UITutorialIndicator::TUTORIAL_INDICATOR_TO_UP_PREF_PATH;
        case UITutorialIndicator::TUTORIAL_INDICATOR_ORIENTATION_TO_DOWN:
            return UITutorialIndicator::TUTORIAL_INDICATOR_TO_DOWN_PREF_PATH;
        default:
            return nullptr;
    }
}

// Null both without a war manager and when the manager has no current scene.
const WarScene* RunningWarScene()
{
    const WarManager* controller = WarManager::Instance();
    return controller != nullptr ? controller->CurWarScene().get() : nullptr;
}

}  // namespace

void UITutorialIndicator::InitWnd()
{
    UIBehaviour::InitWnd();
    uiCam = UIManager::Instance().UICam();
    engine::Transform* mask = RequireDirectChild("Mask");
    mMask = mask != nullptr ? mask->gameObject() : nullptr;
    mIndicatorRoot = RequireDirectChild("IndicatorRoot");
    if (mMask != nullptr)
        engine::UIEventListener::Get(mMask)->onClick.Add({this, &UITutorialIndicator::OnClickMaskObj}, this);
}

void UITutorialIndicator::ClearWnd()
{
    // Undoes the binding of InitWnd; the callback is dropped too, so nothing can run it after the
    // window is cleared.
    if (mMask != nullptr)
        if (auto* listener = mMask->GetComponent<engine::UIEventListener>())
            listener->onClick.Remove({this, &UITutorialIndicator::OnClickMaskObj});
    clickAtPosCallback = nullptr;
    UIBehaviour::ClearWnd();
}

void UITutorialIndicator::ShowTutorialIndicator(bool indicatingWarPos, int orientation, engine::Transform* itemTrans,
                                                WarUtils::WarPos warPos, IndicatorCallback callback)
{
    isIndicatingWarPos = indicatingWarPos;
    expectedWarPos = warPos;
    expectedItemTrans = itemTrans;
    // A pointer that is already up may be shown again for a new target, so its old arrow goes
    // first.
    DestroyArrow();
    const char* arrowPath = ArrowPath(orientation);
    // A bad orientation costs only the arrow: the window still opens and a tap on the target still
    // counts.
    if (arrowPath == nullptr) {
        engine::Log::Error("UITutorialIndicator: orientation " + std::to_string(orientation) + " has no arrow");
    } else if (mIndicatorRoot != nullptr) {
        if (engine::GameObject* arrow = engine::Template::Instantiate(arrowPath, mIndicatorRoot)) {
            engine::Transform* node = arrow->transform();
            node->SetLocalPosition({0, 0, 0});
            node->SetLocalRotation(engine::Quaternion::identity());
            node->SetLocalScale({1, 1, 1});
            // Made after the window, so it is lifted into the pointer's band here.
            const int lift = UIManager::DepthBand("UITutorialIndicator") * UIManager::DEPTH_BAND_SPAN;
            // Adding the same lift to every widget keeps their order within the arrow: with a lift
            // of 300, depths 1 and 2 become 301 and 302.
            for (engine::UIWidget* widget : arrow->GetComponentsInChildren<engine::UIWidget>(true))
                widget->SetDepth(widget->depth() + lift);
            arrow->SetActive(true);
            mCurIndicatorObj = arrow;
        }
    }
    clickAtPosCallback = std::move(callback);
    Show();
    // Comes after Show, because a missing target makes it call Hide, which a later Show would
    // undo.
    UpdateIndicatorPos();
}

bool UITutorialIndicator::UpdateIndicatorPos()
{
    engine::Vector3 world;
    if (isIndicatingWarPos) {
        const WarScene* scene = RunningWarScene();
        if (scene == nullptr) {
            engine::Log::Warning("UITutorialIndicator: no running battle for the cell it points at; hidden");
            Hide();
            return false;
        }
        const engine::Vector3 screen = scene->ConvertScenePosToScreenPos(expectedWarPos);
        // Without a UI camera the screen position is used as it is.
        world = uiCam != nullptr ? uiCam->ScreenToWorldPoint(screen) : screen;
    } else {
        engine::Transform* target = expectedItemTrans.Get();
        if (target == nullptr) {
            engine::Log::Warning("UITutorialIndicator: the control it points at is gone; hidden");
            Hide();
            return false;
        }
        world = target->position();
    }
    // Only x and y follow the target; z is held at 0.
    if (mIndicatorRoot != nullptr) mIndicatorRoot->SetPosition({world.x, world.y, 0.0f});
    return true;
}

void UITutorialIndicator::OnDisplay_Update()
{
    UIBehaviour::OnDisplay_Update();
    // Runs on each update because the target can move on screen, and so that a vanished one hides
    // the pointer.
    UpdateIndicatorPos();
}

void UITutorialIndicator::OnDisplay_End()
{
    // Hiding without a hit discards the callback unrun, so a later display cannot fire an old one.
    DestroyArrow();
    clickAtPosCallback = nullptr;
    UIBehaviour::OnDisplay_End();
}

void UITutorialIndicator::OnClickMaskObj(engine::GameObject*)
{
    OnClickAtScreenPos(engine::UICamera::lastTouchPosition());
}

void UITutorialIndicator::OnClickAtScreenPos(engine::Vector2 screenPos)
{
    // Refreshing the position first proves the target is there, which is why the scene and the
    // control below are used without null checks.
    if (!IsDisplaying() || !UpdateIndicatorPos()) return;
    if (isIndicatingWarPos) {
        WarUtils::WarPos cell;
        RunningWarScene()->ForceToConvertScreenPosToScenePos(screenPos.x, screenPos.y, cell);
        // Row and column are tested separately, so diagonal neighbours count: for a target at row
        // 4, column 7, a tap on row 5, column 6 hits and one on row 6, column 7 does not.
        if (std::abs(cell.Row - expectedWarPos.Row) > WAR_POS_TOLERANCE ||
            std::abs(cell.Col - expectedWarPos.Col) > WAR_POS_TOLERANCE)
            return;
        TryToCallback();
    } else {
        engine::Transform* target = expectedItemTrans.Get();
        const float depth = target->position().z;
        // The control's own z goes in as the depth; only x and y of the result are compared below.
        const engine::Vector3 screen{screenPos.x, screenPos.y, depth};
        engine::Vector3 world = uiCam != nullptr ? uiCam->ScreenToWorldPoint(screen) : screen;
        bool inside = false;
        // One widget under the tap is enough, edges included, so a control made of several widgets
        // can be hit on any of them.
        for (engine::UIWidget* widget : target->gameObject()->GetComponentsInChildren<engine::UIWidget>()) {
            const engine::Rect bounds = widget->absoluteBounds();
            if (world.x >= bounds.xMin() && world.x <= bounds.xMax() && world.y >= bounds.yMin() &&
                world.y <= bounds.yMax()) {
                inside = true;
                break;
            }
        }
        if (!inside) return;
        TryToCallback();
        // The mask took the tap in the control's place, so the tap sound is played here; a cell
        // hit plays none.
        UITapSound::Play();
    }
    // The callback may have hidden the pointer already.
    if (IsDisplaying()) Hide();
}

void UITutorialIndicator::TryToCallback()
{
    // The member is emptied before the call, so a callback that leads back here cannot run twice,
    // and one that it stores meanwhile is not wiped.
    IndicatorCallback callback = std::move(clickAtPosCallback);
    clickAtPosCallback = nullptr;
    if (callback) callback();
}

void UITutorialIndicator::DestroyArrow()
{
    // The reference yields null once the arrow is gone, which makes a second call harmless.
    engine::GameObject* arrow = mCurIndicatorObj.Get();
    if (arrow == nullptr) return;
    engine::Object::Destroy(arrow);
    mCurIndicatorObj = nullptr;
}
