/*
 * Builds the UI root, then creates, finds and destroys windows by name through a map of references
 * that read null once their object is gone. Instance makes the manager and calls Build, which
 * loads the root and notes its content node, camera and message root. CreateWindow instantiates a
 * template under the content node, lifts it into its depth band, registers it and hides it; the
 * other window calls build on that or on GetWindow. The dialog, pointer and message calls pass
 * their arguments on to the window or component that does the work.
 */
#include "ui/UIManager.h"

#include <memory>
#include <optional>
#include <set>

#include "battle/GameUtils/GameTexts.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Renderer.h"
#include "engine/core/templates/Template.h"
#include "engine/core/ui/TextMarkup.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UIWidget.h"
#include "ui/UIBehaviour.h"
#include "ui/UIComponents.h"
#include "ui/UIConfirmation.h"
#include "ui/War/SysMsgRoot.h"
#include "ui/War/UITutorialIndicator.h"

namespace {

// The static is made on the first call; handing out the pointer itself lets Instance and
// ResetForTest replace or drop the manager in place.
std::unique_ptr<UIManager>& Slot()
{
    static std::unique_ptr<UIManager> instance;
    return instance;
}

// A missing template is named once per path, so a caller retrying each frame does not flood the log.
std::optional<engine::Template> LoadTemplate(const std::string& path)
{
    engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) return std::nullopt;
    std::optional<nlohmann::ordered_json> document = current->jsonLoader()(path);
    if (!document) {
        static std::set<std::string> logged;
        if (logged.insert(path).second) engine::Log::Error("UIManager: no template \"" + path + "\"");
        return std::nullopt;
    }
    return engine::Template::FromJson(std::move(*document), path);
}

void Walk(engine::Transform* node, const std::function<void(engine::Transform*)>& visit)
{
    // An inactive node ends the walk for its whole subtree, so a named node below it is not found
    // by Build.
    if (!node->gameObject()->activeSelf()) return;
    visit(node);
    for (engine::Transform* child : node->children()) Walk(child, visit);
}

}  // namespace

int UIManager::DepthBand(std::string_view name)
{
    static const std::map<std::string, int, std::less<>> bands = {
        {"UIWar", 0},
        {"UIWarSceneSelect", 0},
        {"UIGameLoader", 0},
        {"UISelectCohorts", 1},
        {"UITroopsSelect", 2},
        {"UIStrategySelect", 2},
        {"UIWBSelect", 2},
        {"UITroopDetails", 2},
        {"UIStrategyDetails", 2},
        {"UIWBDetails", 2},
        {"UIPay", 2},
        {"UIGetMagicItemsRewards", 3},
        {"UIGetMoreMagicItems", 3},
        {"UIMagicDetails", 3},
        {"UIQuickTip", 3},
        {"UIAgeTip", 3},
        {"UIComTip", 3},
        {"UIConfirmation", 4},
        {"UITutorialIndicator", 5},
    };
    // The map's std::less<> lets a string_view be looked up without making a std::string.
    const auto it = bands.find(name);
    return it != bands.end() ? it->second : 0;
}

void UIManager::LiftIntoBand(engine::GameObject* root, int band)
{
    if (root == nullptr) return;
    // The lift is added to the template's own value, so the order inside a window is kept: depth
    // 12 in band 3 becomes 3012. A second call on the same objects would lift them again.
    const int lift = band * DEPTH_BAND_SPAN;
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true)) {
        // Widgets carry their order in depth and other renderers in sortingOrder, so the same lift
        // goes to whichever applies.
        if (auto* widget = dynamic_cast<engine::UIWidget*>(renderer))
            widget->SetDepth(widget->depth() + lift);
        else
            renderer->SetSortingOrder(renderer->sortingOrder() + lift);
    }
}

UIManager& UIManager::Instance()
{
    auto& slot = Slot();
    if (slot == nullptr || !slot->BuiltInCurrentEngine()) {
        // The constructor is private, which std::make_unique could not reach, hence the plain new.
        slot.reset(new UIManager());
        slot->Build();
    }
    return *slot;
}

void UIManager::ResetForTest()
{
    Slot().reset();
}

bool UIManager::BuiltInCurrentEngine() const
{
    // An engine made at the address of an ended one is caught by the root it no longer holds.
    return mEngine == engine::Engine::Current() && (!mHadRoot || mUIRootObj.Get() != nullptr);
}

void UIManager::Build()
{
    RegisterUIComponents();
    // Set before the root is instantiated, while mHadRoot is still false: a component that asks
    // for Instance during that step gets this manager instead of starting another Build.
    mEngine = engine::Engine::Current();
    std::optional<engine::Template> root = LoadTemplate(UI_ROOT_PREF_PATH);
    engine::GameObject* rootObj = root ? root->Instantiate() : nullptr;
    // mHadRoot stays false here, so BuiltInCurrentEngine goes by the engine alone and Instance
    // does not retry the build on each call.
    if (rootObj == nullptr) {
        engine::Log::Error("UIManager: the UI root could not be built; windows are placed at the scene root");
        return;
    }
    mUIRootObj = rootObj;
    mHadRoot = true;
    mUIRoot = rootObj->GetComponent<engine::UIRoot>();
    // Parents are visited before their children, and if two active nodes share one of these names
    // the later one wins.
    Walk(rootObj->transform(), [this](engine::Transform* node) {
        const std::string& name = node->gameObject()->name();
        if (name == "ContentRoot") mContentTrans = node;
        if (name == "Camera") mUICam = node->gameObject()->GetComponent<engine::Camera>();
        if (name == "SysMsgsRoot") mMsgRoot = node->gameObject()->GetComponent<SysMsgRoot>();
    });
    if (mContentTrans.Get() == nullptr)
        engine::Log::Error(std::string("UIManager: \"") + UI_ROOT_PREF_PATH +
                           "\" has no \"ContentRoot\"; windows are placed at the scene root");
    engine::Object::DontDestroyOnLoad(rootObj);
}

UIBehaviour* UIManager::CreateWindow(std::string_view name)
{
    const std::string path = std::string(UI_PATH) + std::string(name);
    std::optional<engine::Template> tmpl = LoadTemplate(path);
    if (!tmpl) return nullptr;
    if (auto it = mWndDict.find(name); it != mWndDict.end()) {
        // The old window goes only after the new template has loaded. It is cleared first, while
        // its controls still exist, and destroyed at once so that it does not stand beside its
        // successor.
        if (engine::GameObject* old = it->second.Get()) {
            if (auto* window = old->GetComponent<UIBehaviour>()) window->ClearWnd();
            engine::Object::DestroyImmediate(old);
        }
        mWndDict.erase(it);
    }
    engine::GameObject* obj = tmpl->Instantiate(mContentTrans.Get());
    if (obj == nullptr) return nullptr;
    engine::Transform* node = obj->transform();
    // Whatever offset, turn or scale the template's root carries is dropped, so the window fills
    // its place under the content node unchanged.
    node->SetLocalPosition(engine::Vector3(0, 0, 0));
    node->SetLocalRotation(engine::Quaternion::identity());
    node->SetLocalScale(engine::Vector3(1, 1, 1));
    // This covers only what the template made; objects added to the window later must be lifted by
    // their creator, as the strategy window does with its columns.
    LiftIntoBand(obj, DepthBand(name));
    mWndDict[std::string(name)] = obj;
    auto* window = obj->GetComponent<UIBehaviour>();
    // Such an object stays registered although null is returned, and GetOrCreateWindow relies on
    // that.
    if (window == nullptr) engine::Log::Error("UIManager: template \"" + path + "\" has no window on its root");
    obj->SetActive(false);
    return window;
}

UIBehaviour* UIManager::CreateAndShowWindow(std::string_view name)
{
    UIBehaviour* window = CreateWindow(name);
    if (window != nullptr) window->Show();
    return window;
}

UIBehaviour* UIManager::GetOrCreateWindow(std::string_view name)
{
    // A registered name whose object is gone counts as absent, so the window is made again.
    if (UIBehaviour* window = GetWindow(name)) return window;
    // The object lives but has no UIBehaviour on its root. Creating it again from the same
    // template would destroy and rebuild it on each call, so null is returned.
    if (auto it = mWndDict.find(name); it != mWndDict.end() && it->second.Get() != nullptr) return nullptr;
    return CreateWindow(name);
}

UIBehaviour* UIManager::GetOrCreateAndShowWindow(std::string_view name)
{
    UIBehaviour* window = GetOrCreateWindow(name);
    if (window != nullptr) window->Show();
    return window;
}

UIBehaviour* UIManager::GetWindow(std::string_view name) const
{
    auto it = mWndDict.find(name);
    if (it == mWndDict.end()) return nullptr;
    engine::GameObject* obj = it->second.Get();
    if (obj == nullptr) return nullptr;
    return obj->GetComponent<UIBehaviour>();
}

void UIManager::DestroyWindows(std::string_view name)
{
    auto it = mWndDict.find(name);
    if (it == mWndDict.end()) return;
    engine::GameObject* obj = it->second.Get();
    if (obj == nullptr) return;
    // ClearWnd runs before the destruction so that the window can unbind from controls that still
    // exist.
    if (auto* window = obj->GetComponent<UIBehaviour>()) window->ClearWnd();
    engine::Object::Destroy(obj);
    // It reads as gone from now on, not only once the frame ends.
    it->second = nullptr;
}

void UIManager::ClearAllUIWindows()
{
    for (auto& [name, ref] : mWndDict) {
        engine::GameObject* obj = ref.Get();
        if (obj == nullptr) continue;
        if (auto* window = obj->GetComponent<UIBehaviour>()) window->ClearWnd();
        engine::Object::Destroy(obj);
    }
    // Emptied after the loop, since erasing an entry while it is being visited would invalidate
    // the iterator.
    mWndDict.clear();
}

engine::Vector3 UIManager::ConvertScreenPosToUIWorldPos(engine::Vector3 screenPos) const
{
    engine::Camera* camera = mUICam.Get();
    // Without a camera the screen position comes back unconverted.
    return camera != nullptr ? camera->ScreenToWorldPoint(screenPos) : screenPos;
}

void UIManager::QuitGame()
{
    engine::Application::Quit();
}

void UIManager::ShowConfirmationWnd(const std::string& text, const std::string& okText, const std::string& cancelText,
                                    ActionHandler confirmHandler, ActionHandler cancelHandler)
{
    // The one dialog is reused, so a second request while it is shown replaces the first one's
    // texts and callbacks. If it cannot be had, neither callback runs.
    auto* dialog = dynamic_cast<UIConfirmation*>(GetOrCreateWindow("UIConfirmation"));
    if (dialog == nullptr) return;
    dialog->ShowConfirmation(text, okText, cancelText, std::move(confirmHandler), std::move(cancelHandler));
}

void UIManager::ShowConfirmationWnd(const std::string& text, ActionHandler confirmHandler)
{
    ShowConfirmationWnd(text, GameTexts::BTN_YES, GameTexts::BTN_NO, std::move(confirmHandler), nullptr);
}

void UIManager::ShowConfirmationWnd1(const std::string& text, ActionHandler confirmHandler)
{
    // The empty cancel text is what selects the single-button layout in UIConfirmation.
    ShowConfirmationWnd(text, GameTexts::BTN_QUIT, "", std::move(confirmHandler), nullptr);
}

void UIManager::ShowTutorialIndicator(bool indicatingWarPos, int orientation, engine::Transform* itemTrans,
                                      WarUtils::WarPos warPos, ActionHandler clickAtPosCallback)
{
    auto* pointer = dynamic_cast<UITutorialIndicator*>(GetOrCreateWindow("UITutorialIndicator"));
    if (pointer == nullptr) return;
    pointer->ShowTutorialIndicator(indicatingWarPos, orientation, itemTrans, warPos, std::move(clickAtPosCallback));
}

void UIManager::HideTutorialIndicator()
{
    // GetWindow is used because hiding must not create the pointer when there is none.
    if (auto* pointer = dynamic_cast<UITutorialIndicator*>(GetWindow("UITutorialIndicator"))) pointer->Hide();
}

void UIManager::ShowWarning(const std::string& text, bool fromServer)
{
    // Only server text is escaped; text from the program itself may carry colour markup. Without a
    // message root the message is dropped.
    if (SysMsgRoot* root = mMsgRoot.Get())
        root->ShowMsg(fromServer ? engine::TextMarkup::Escape(text) : text, WARNING_COLOR);
}

void UIManager::ShowHighlightMsg(const std::string& text, bool fromServer)
{
    if (SysMsgRoot* root = mMsgRoot.Get())
        root->ShowMsg(fromServer ? engine::TextMarkup::Escape(text) : text, HIGHLIGHT_COLOR);
}
