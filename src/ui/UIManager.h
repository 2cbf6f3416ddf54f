#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/Callback.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class UIRoot;
}  // namespace engine

class SysMsgRoot;
class UIBehaviour;

// The one registry of windows: at most one window per name, made from the template "UI/" + name and
// placed under the UI root's "ContentRoot". The UI root is kept across scene loads; windows are not
// (every scene change clears them).
class UIManager {
public:
    using ActionHandler = Callback<void()>;

    static constexpr const char* UI_ROOT_PREF_PATH = "UI/UI Root";
    static constexpr const char* UI_PATH = "UI/";

    // Windows draw and hit-test in bands by kind, whatever order they were made in: HUD < army window <
    // stacked windows < magic and tip windows < confirmation < tutorial pointer < floating messages
    // < the scene-change fade. A window's widgets are lifted by its band times DEPTH_BAND_SPAN when it
    // is created, so a template keeps its own depths below that span. Unknown names sit in the
    // lowest band.
    static constexpr int DEPTH_BAND_SPAN = 1000;
    static constexpr int MSG_DEPTH_BAND = 6;
    static constexpr int FADE_DEPTH_BAND = 7;
    static int DepthBand(std::string_view name);
    // Lifts every renderer under root (widgets by their depth) into the band.
    static void LiftIntoBand(engine::GameObject* root, int band);

    // Built on first use, and again when the engine it was built in has gone.
    static UIManager& Instance();
    static void ResetForTest();

    engine::Camera* UICam() const { return mUICam.Get(); }
    engine::UIRoot* Root() const { return mUIRoot.Get(); }
    engine::Transform* ContentRoot() const { return mContentTrans.Get(); }

    // A fresh window, created hidden; it replaces a window of the same name, which is cleared and
    // destroyed at once. Null when the template is missing (the registry stays as it was) or carries no
    // window on its root.
    UIBehaviour* CreateWindow(std::string_view name);
    UIBehaviour* CreateAndShowWindow(std::string_view name);
    // The registered window, created when the name is not registered or its object is gone.
    UIBehaviour* GetOrCreateWindow(std::string_view name);
    UIBehaviour* GetOrCreateAndShowWindow(std::string_view name);
    // Null when not registered or its object is gone.
    UIBehaviour* GetWindow(std::string_view name) const;
    // Clears the window and destroys it at the end of the frame; the name stays registered.
    void DestroyWindows(std::string_view name);
    // Every window is cleared and destroyed at the end of the frame; the registry is emptied.
    void ClearAllUIWindows();

    engine::Vector3 ConvertScreenPosToUIWorldPos(engine::Vector3 screenPos) const;
    void QuitGame();

    void ShowConfirmationWnd(const std::string& text, const std::string& okText, const std::string& cancelText,
                             ActionHandler confirmHandler, ActionHandler cancelHandler);
    // "Yes" and "No", no cancel callback.
    void ShowConfirmationWnd(const std::string& text, ActionHandler confirmHandler);
    // One button, "退出".
    void ShowConfirmationWnd1(const std::string& text, ActionHandler confirmHandler);

    // The pointer on a control (itemTrans) or, when indicatingWarPos, on a battlefield cell;
    // orientation 1 right, 2 left, 3 up, 4 down. The callback runs once the player taps there.
    void ShowTutorialIndicator(bool indicatingWarPos, int orientation, engine::Transform* itemTrans,
                               WarUtils::WarPos warPos, ActionHandler clickAtPosCallback);
    void HideTutorialIndicator();

    // Floating messages: a warning in red, a highlight in gold.
    static constexpr engine::Color WARNING_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color HIGHLIGHT_COLOR{205.0f / 255.0f, 155.0f / 255.0f, 29.0f / 255.0f, 1.0f};
    // A text from the server shows its markup as text.
    void ShowWarning(const std::string& text, bool fromServer = false);
    void ShowHighlightMsg(const std::string& text, bool fromServer = false);
    // Null when the root has no "SysMsgsRoot" with its component.
    SysMsgRoot* MsgRoot() const { return mMsgRoot.Get(); }

private:
    UIManager() = default;
    void Build();
    bool BuiltInCurrentEngine() const;

    engine::Ref<engine::GameObject> mUIRootObj;
    engine::Ref<engine::Transform> mContentTrans;
    engine::Ref<engine::Camera> mUICam;
    engine::Ref<engine::UIRoot> mUIRoot;
    engine::Ref<SysMsgRoot> mMsgRoot;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> mWndDict;
    const void* mEngine = nullptr;
    bool mHadRoot = false;
};
