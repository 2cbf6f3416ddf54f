#pragma once

#include <memory>
#include <string>

#include "base/Callback.h"
#include "engine/core/object/Component.h"

namespace engine {
class Texture2D;
class Transform;
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

// The pair of offers under a magic window (template "UI/Prefabs/GetMoreBtnsGroup"): the small offer
// "WatchVideoBtn" on the left and the large one "BuyBtn" on the right, each with its description,
// icon, count and price label. A press calls the callback its window stored.
class GetMoreBtnsGroupCtrl : public engine::Component {
public:
    using OnClickBtnCallback = Callback<void()>;

    static constexpr const char* GET_MORE_BTNS_GROUP_PREF_PATH = "UI/Prefabs/GetMoreBtnsGroup";
    static constexpr const char* COUNT_STR_FORMAT = "X{0}";
    static constexpr const char* BUY_DESC_STR_FORMAT = "Buy {0} {1}";
    static constexpr const char* WATCH_VIDEO_DESC_FORMAT = "购买{0}次{1}";
    static constexpr const char* WATCH_VIDEO_PRICE = "100黄金";
    static constexpr const char* BUY_PRICE = "1000黄金";

    // The group made from its template under parent at x; null (logged) without the template.
    static GetMoreBtnsGroupCtrl* Create(engine::Transform* parent, float x);

    GetMoreBtnsGroupCtrl();

    void InitGroupObjPos(engine::Transform* parent, float x);
    // The large offer at x, the small one at -x.
    void ResetBtnsPos(float x);
    // priceStr is not shown: both prices are fixed texts.
    void ResetDatas(const std::string& itemName_plural, int countWatchVideo, int countBuy,
                    std::shared_ptr<engine::Texture2D> iconTex, const std::string& priceStr,
                    OnClickBtnCallback onClickBuyBtnCallback, OnClickBtnCallback onClickWatchVideoBtnCallback);
    void OnClickWatchVideoBtn();
    void OnClickBuyBtn();

    engine::Transform* mWatchVideoBtnTrans = nullptr;
    engine::Transform* mBuyBtnTrans = nullptr;
    engine::UILabel* mWatchVideoDescLbl = nullptr;
    engine::UILabel* mCountLbl_WatchVideo = nullptr;
    engine::UILabel* BtnLbl = nullptr;
    engine::UILabel* mBuyDescLbl = nullptr;
    engine::UILabel* mCountLbl_Buy = nullptr;
    engine::UILabel* mBuyLbl = nullptr;
    engine::UITexture* mBtnIcon_WatchVideo = nullptr;
    engine::UITexture* mBtnIcon_Buy = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();

    bool mFound = false;
    engine::UIButton* mWatchVideoBtn = nullptr;
    engine::UIButton* mBuyBtn = nullptr;
    OnClickBtnCallback mOnClickWatchVideoBtnCallback;
    OnClickBtnCallback mOnClickBuyBtnCallback;
};
