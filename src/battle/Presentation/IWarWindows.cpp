/*
 * Headless battle windows that record what was asked and answer at once. Quick tips are the
 * exception: they stay open until a one-shot component closes them from its Update. The window
 * owns a token and the closer holds it weakly, so dropping or replacing the token disarms a
 * pending closer.
 */
#include "battle/Presentation/IWarWindows.h"

#include <utility>

#include "base/ClientEventManager.h"
#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"

namespace {

// Closes the headless tips window in the frame after it opened. The token dies with the window
// that made it (or when newer tips replace these), and then the closer does nothing.
class NullQuickTipCloser : public engine::Component {
public:
    void Bind(NullWarWindows* windows, std::weak_ptr<void> token)
    {
        mWindows = windows;
        mToken = std::move(token);
    }

protected:
    void Update() override
    {
        // The token is tested before mWindows is touched, because an expired one may mean the
        // window object is gone. autoCloseQuickTips is read again here, so clearing it after
        // opening keeps the tips up.
        if (!mToken.expired() && mWindows != nullptr && mWindows->autoCloseQuickTips) mWindows->CloseQuickTips();
        engine::Object::Destroy(gameObject());
        SetEnabled(false);
    }

private:
    NullWarWindows* mWindows = nullptr;
    std::weak_ptr<void> mToken;
};

}  // namespace

IWarWindows& IWarWindows::Current()
{
    return *InterfaceSlot<IWarWindows, NullWarWindows>::Get();
}

void IWarWindows::Install(std::shared_ptr<IWarWindows> windows)
{
    InterfaceSlot<IWarWindows, NullWarWindows>::Install(std::move(windows));
}

void NullWarWindows::ClearAllUIWindows()
{
    ++clearAllCount;
    selectCohortsShown = false;
    quickTipsOpen = false;
    // No closed event is fired on this path; a pending closer finds its token expired.
    mQuickTipsToken.reset();
}

std::shared_ptr<IWarHud> NullWarWindows::CreateWarHud()
{
    return std::make_shared<NullWarHud>();
}

void NullWarWindows::ShowSelectCohortsWnd(int playerStartCommandPoint, int opponentStartCommandPoint)
{
    selectCohortsShown = true;
    selectCohortsPlayerPoints = playerStartCommandPoint;
    selectCohortsOpponentPoints = opponentStartCommandPoint;
}

void NullWarWindows::ShowConfirmationWnd(const std::string& confirmationStr, const std::string&, const std::string&,
                                         ConfirmActionHandler okCallback, ConfirmActionHandler cancelCallback)
{
    ++confirmationCount;
    lastConfirmationStr = confirmationStr;
    // The callback runs before this method returns; any choice but Confirm cancels.
    if (confirmationChoice == ConfirmationChoice::Confirm)
        okCallback();
    else
        cancelCallback();
}

void NullWarWindows::ShowQuickTips(const QuickTipsList& tips)
{
    lastQuickTips = tips;
    quickTipsOpen = true;
    // Its lifetime matters, not the 0. With tips A then B before an update, A's token dies here,
    // so A's closer does nothing and B's closes the window once.
    mQuickTipsToken = std::make_shared<int>(0);
    if (!autoCloseQuickTips) return;
    if (engine::Engine::Current() == nullptr) {
        engine::Log::Error("NullWarWindows: no engine frame to close the tips window in; call CloseQuickTips");
        return;
    }
    engine::GameObject* host = engine::GameObject::Create(QUICK_TIP_WND_NAME);
    if (host == nullptr) return;
    if (auto* closer = host->AddComponent<NullQuickTipCloser>()) closer->Bind(this, mQuickTipsToken);
}

void NullWarWindows::CloseQuickTips()
{
    if (!quickTipsOpen) return;
    // State is settled before the event, so tips opened by a listener keep their own flag and
    // token.
    quickTipsOpen = false;
    mQuickTipsToken.reset();
    ClientEventManager::Instance().FireEvent(ClientEvent::CE_QUICK_TIPS_WND_CLOSED, std::string(QUICK_TIP_WND_NAME));
}
