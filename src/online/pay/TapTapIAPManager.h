#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/purchasing/Purchasing.h"
#include "online/net/NetSocket.h"
#include "record/Caller.h"

// The voucher purchase: drives the device's purchasing service, checks the compliance payment limit
// first, has every purchase the service reports verified by the game server ("req_taptap_purchase")
// before it confirms it, and reports each confirmed payment to the compliance kit. The vouchers
// themselves reach the wallet only through the server's pushes.
//
// Open purchases are a list: one reported while another is being verified waits its turn and is
// sent once the reply in flight is in, so no paid purchase waits for a reconnect or a restart. A
// purchase the server does not verify stays open (and pending in the store) and is sent again 1 s
// after the next "re_login". One instance for the run; main thread only.
class TapTapIAPManager : public Caller, public engine::purchasing::IStoreListener {
public:
    using Product = engine::purchasing::Product;
    // How a verification goes out: method, parameters, the reply handler and the end report.
    using Send =
        std::function<void(std::string_view, const DataRef&, zr::net::NetSocket::Handler, zr::net::NetSocket::Report)>;

    static constexpr const char* kPayload = "developerPayload, e.g. user_id or order_id";
    static constexpr double kReLoginDelayMs = 1000.0;

    static TapTapIAPManager& Instance();
    // A fresh manager (tests); the old one forgets the service.
    static void ResetForTest();
    // The request port; the game's request layer until a test sets another.
    static inline Send send;

    std::string ClassName() const override { return "TapTapIAPManager"; }
    // Alive for the timer and the event for as long as the run holds it.
    bool destroyed() const override { return false; }

    // Starts the service's initialisation unless it is ready; after each "login" reply and on a
    // purchase click while not ready.
    void Init();
    void OnPurchaseClicked(const std::string& productId);
    // Starts a round: each open purchase not yet sent in it is verified in turn.
    void onProcessPurchase();
    void on_re_login();

    // --- IStoreListener ---
    void OnInitialized(engine::purchasing::IStoreController& controller) override;
    void OnInitializeFailed(engine::purchasing::InitializationFailureReason reason,
                            const std::string& message) override;
    engine::purchasing::PurchaseProcessingResult ProcessPurchase(const Product& product) override;
    void OnPurchaseFailed(const Product& product, engine::purchasing::PurchaseFailureReason reason) override;

    // --- state ---
    engine::purchasing::IStoreController* controller = nullptr;
    std::string _curProductId;
    const std::vector<Product>& OpenPurchases() const { return mOpen; }
    // The transaction whose verification is in flight.
    const std::optional<std::string>& InFlight() const { return mInFlight; }

    ~TapTapIAPManager() override;

private:
    void Buy();
    void SendNext();
    void OnVerifyEnded(const std::string& transactionId, const zr::net::SendReport& report);
    const Product* Open(const std::string& transactionId) const;

    std::vector<Product> mOpen;
    std::deque<std::string> mRound;
    std::optional<std::string> mInFlight;
    bool mBuyWhenReady = false;
};
