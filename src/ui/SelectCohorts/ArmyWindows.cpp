// The battle controller's army selection and unlock tips, as the window registry shows them.
#include "engine/core/Log.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/UIManager.h"
#include "ui/War/UIWarBridge.h"

bool UIWarWindows::HasSelectCohortsWnd() const
{
    return UIManager::Instance().GetWindow(UISelectCohorts::WND_NAME) != nullptr;
}

void UIWarWindows::ShowSelectCohortsWnd(int playerStartCommandPoint, int opponentStartCommandPoint)
{
    auto* window = dynamic_cast<UISelectCohorts*>(UIManager::Instance().CreateWindow(UISelectCohorts::WND_NAME));
    if (window == nullptr) {
        engine::Log::Error("UIWarWindows: no army selection window could be made; the battle waits for one");
        return;
    }
    window->InitDatas(playerStartCommandPoint, opponentStartCommandPoint);
    window->Show();
}

void UIWarWindows::ShowQuickTips(const QuickTipsList& tips)
{
    auto* window = dynamic_cast<UIQuickTip*>(UIManager::Instance().GetOrCreateWindow(UIQuickTip::WND_NAME));
    if (window == nullptr) {
        // Without the window nobody could close the tips: the headless one closes them next frame.
        engine::Log::Error("UIWarWindows: no unlock tips window could be made; the tips close by themselves");
        NullWarWindows::ShowQuickTips(tips);
        return;
    }
    window->ResetDatas(tips);
}
