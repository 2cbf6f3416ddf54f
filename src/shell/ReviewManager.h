#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameUser;

// The store-rating prompt after won battles. Its state is the profile's: the count of wins since
// the prompt was last declined and the reviewed flag. The prompt shows from the eighth counted win
// on, after every win, until "Rate" (never again) or "Later" (the count starts over). The store
// page's address is a setting the app hands in; it opens through an opener given an argument vector
// (never a shell text); without one the address is only logged. Main thread only.
class ReviewManager {
public:
    static constexpr int SHOW_REQUEST_DIALOG_AFTER_REQUEST_TIMES = 8;
    using UrlOpener = std::function<void(const std::vector<std::string>& argv)>;

    static ReviewManager& Instance();

    void SetUser(std::shared_ptr<GameUser> user) { mUser = std::move(user); }
    void SetStorePageAddress(std::string address) { mStorePageAddress = std::move(address); }
    void SetUrlOpener(UrlOpener opener) { mOpener = std::move(opener); }

    // Counts a won battle shown; from the eighth on, the prompt.
    void TryToRequestStoreReview();
    void OnPlayerConfirmToRate();
    void OnPlayerCancelReview();

    void ResetForTest();

private:
    std::shared_ptr<GameUser> mUser;
    std::string mStorePageAddress;
    UrlOpener mOpener;
};
