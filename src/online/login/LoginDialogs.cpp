/*
 * Turns a message key into the player's text and shows it in the shared confirmation dialog,
 * handing the button callbacks over to it.
 */
#include "online/login/LoginDialogs.h"

#include <utility>

#include "online/ui/IOnlineUi.h"
#include "runtime/zr/utils/Tools.h"

std::string LoginDialogs::TextOf(const Text& text)
{
    const std::string key(text.key);
    const std::string found = zr::utils::Tools::getMsgById2(key);
    // A table that answers with the key itself counts as having no text, so the player never reads
    // a raw key from it.
    return found.empty() || found == key ? IOnlineUi::Instance()->Translate(text.fallback) : found;
}

void LoginDialogs::ShowRetryQuit(const Text& text, std::function<void()> retry, std::function<void()> quit)
{
    IOnlineUi::Instance()->ShowConfirmation(TextOf(text), TextOf(kRetry), TextOf(kQuit), std::move(retry),
                                            std::move(quit));
}

void LoginDialogs::ShowQuitOnly(const Text& text, std::function<void()> quit)
{
    IOnlineUi::Instance()->ShowConfirmation(TextOf(text), TextOf(kQuit), "", std::move(quit), nullptr);
}
