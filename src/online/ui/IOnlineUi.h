#pragma once

#include <functional>
#include <memory>
#include <string>

// What the online layer shows the player and how it ends the game: the presentation's
// confirmation dialog and warnings, the language tables, the application's quit. The default
// goes to UIManager, Localization and the engine; tests install a recording one. Main thread only.
class IOnlineUi {
public:
    using Action = std::function<void()>;

    virtual ~IOnlineUi() = default;

    static std::shared_ptr<IOnlineUi> Instance();
    // Null puts the default back.
    static void Install(std::shared_ptr<IOnlineUi> ui);

    // Two buttons; an empty button text hides that button, an empty action just closes.
    virtual void ShowConfirmation(const std::string& text, const std::string& okText, const std::string& cancelText,
                                  Action onOk, Action onCancel) = 0;
    // The floating warning (the server's refusals and notices).
    virtual void ShowWarning(const std::string& text) = 0;
    // The text in the player's language; the key itself when the tables lack it.
    virtual std::string Translate(const std::string& key) = 0;
    // Blocks (false) or restores (true) all touch handling.
    virtual void SetInputEnabled(bool enabled) = 0;
    virtual bool InputEnabled() const = 0;
    virtual void QuitApplication() = 0;
    // Opens the top-up store on a tab (0 gold, 1 vouchers); the default opens the window "UIPay".
    virtual void ShowPayStore(int tab);

    // The one-button dialog "退出".
    void ShowQuitConfirmation(const std::string& text, Action onQuit)
    {
        ShowConfirmation(text, "退出", "", std::move(onQuit), nullptr);
    }
};
