/*
 * Counts won battles in the user's profile and, once the count reaches the threshold, opens a
 * confirmation window whose two buttons call back into this singleton. Without a user set, nothing
 * is counted or asked.
 */
#include "shell/ReviewManager.h"

#include "base/Format.h"
#include "battle/GameUtils/GameTexts.h"
#include "battle/Presentation/ILocalization.h"
#include "battle/Presentation/IWarWindows.h"
#include "engine/core/Log.h"
#include "shell/GameUser.h"

ReviewManager& ReviewManager::Instance()
{
    // Allocated once and never deleted, so the pointer handed to the window's callbacks stays
    // valid until the process ends.
    static ReviewManager* instance = new ReviewManager();
    return *instance;
}

void ReviewManager::ResetForTest()
{
    mUser.reset();
    mStorePageAddress.clear();
    mOpener = nullptr;
}

void ReviewManager::TryToRequestStoreReview()
{
    if (!mUser || mUser->IsStoreReviewed()) return;
    // The new count is stored before the threshold test, so wins below it are kept: a stored 6
    // becomes 7 and returns, a stored 7 becomes 8 and asks.
    const int times = mUser->GetTryToRequestReviewTimes() + 1;
    mUser->SetTryToRequestReviewTimes(times);
    if (times < SHOW_REQUEST_DIALOG_AFTER_REQUEST_TIMES) return;
    const ILocalization& loc = ILocalization::Current();
    IWarWindows::Current().ShowConfirmationWnd(
        loc.Get(GameTexts::REVIEW_REQUEST), loc.Get(GameTexts::BTN_RATE), loc.Get(GameTexts::BTN_LATER),
        {this, &ReviewManager::OnPlayerConfirmToRate}, {this, &ReviewManager::OnPlayerCancelReview});
}

void ReviewManager::OnPlayerConfirmToRate()
{
    // Set before the address is looked at, so confirming ends the prompts even when no page opens.
    if (mUser) mUser->SetStoreReviewed(true);
    if (mStorePageAddress.empty()) {
        engine::Log::Warning("ReviewManager: no store page address is set; nothing opens");
        return;
    }
    const std::vector<std::string> argv{"xdg-open", mStorePageAddress};
    if (mOpener) {
        mOpener(argv);
    } else {
        engine::Log::Info(Format("ReviewManager: the store page {0} would open here", mStorePageAddress));
    }
}

void ReviewManager::OnPlayerCancelReview()
{
    if (mUser) mUser->SetTryToRequestReviewTimes(0);
}
