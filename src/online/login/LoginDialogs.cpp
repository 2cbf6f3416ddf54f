#include "online/login/LoginDialogs.h"

#include <utility>

#include "online/ui/IOnlineUi.h"

void LoginDialogs::ShowRetryQuit(const std::string& text, std::function<void()> retry, std::function<void()> quit)
{
    const auto ui = IOnlineUi::Instance();
    ui->ShowConfirmation(ui->Translate(text), ui->Translate(kRetry), ui->Translate(kQuit), std::move(retry),
                         std::move(quit));
}

void LoginDialogs::ShowQuitOnly(const std::string& text, std::function<void()> quit)
{
    const auto ui = IOnlineUi::Instance();
    ui->ShowConfirmation(ui->Translate(text), ui->Translate(kQuit), "", std::move(quit), nullptr);
}
