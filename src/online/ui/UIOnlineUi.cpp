/*
 * Backs the online layer's dialogs, warnings, translations, input switch and quit with the
 * presentation's singletons. Callers reach the class through IOnlineUi::Instance, whose slot names
 * it next to the interface, while Install hands that slot another implementation. Opening the
 * store goes past the slot, straight to the window manager.
 */
#include "online/ui/IOnlineUi.h"

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "engine/core/ui/Localization.h"
#include "engine/core/ui/UIKit.h"
#include "online/core/OnlineLog.h"
#include "ui/InputController.h"
#include "ui/UIBehaviour.h"
#include "ui/UIManager.h"
#include "ui/War/IPayWindow.h"

namespace {

// The presentation's dialog, the kit's language tables and input switches, and UIManager's quit.
class UIOnlineUi : public IOnlineUi {
public:
    void ShowConfirmation(const std::string& text, const std::string& okText, const std::string& cancelText,
                          Action onOk, Action onCancel) override
    {
        UIManager::Instance().ShowConfirmationWnd(text, okText, cancelText, Wrap(std::move(onOk)),
                                                  Wrap(std::move(onCancel)));
    }
    // The presentation has no floating messages yet, so a warning is a log line for now.
    void ShowWarning(const std::string& text) override { OnlineLog::Warning("warning: " + text); }
    std::string Translate(const std::string& key) override
    {
        const std::string text = engine::Localization::Get(key);
        return text.empty() ? key : text;
    }
    // Both switches are set from the same value so that they move together. The flag remembers the
    // last call made here and reads neither switch back, so InputEnabled does not notice a change
    // made elsewhere.
    void SetInputEnabled(bool enabled) override
    {
        InputController::Instance().IsHandlingEvents = enabled;
        engine::UIKit::SetEventsEnabled(enabled);
        inputEnabled = enabled;
    }
    bool InputEnabled() const override { return inputEnabled; }
    void QuitApplication() override { UIManager::Instance().QuitGame(); }

private:
    static UIManager::ActionHandler Wrap(Action action)
    {
        // An empty action becomes a null handler, so the lambda below never holds an action that
        // cannot be called.
        if (!action) return nullptr;
        return UIManager::ActionHandler::FromLambda([action = std::move(action)] { action(); });
    }

    bool inputEnabled = true;
};

}  // namespace

void IOnlineUi::ShowPayStore(int tab)
{
    // The cast gives null when there is no window or it is not a pay window; the tab is then
    // dropped without a word.
    if (auto* store =
            dynamic_cast<IPayWindow*>(UIManager::Instance().GetOrCreateAndShowWindow(IPayWindow::kWindowName)))
        store->updateContent(tab);
}

std::shared_ptr<IOnlineUi> IOnlineUi::Instance()
{
    return InterfaceSlot<IOnlineUi, UIOnlineUi>::Get();
}

void IOnlineUi::Install(std::shared_ptr<IOnlineUi> ui)
{
    InterfaceSlot<IOnlineUi, UIOnlineUi>::Install(std::move(ui));
}
