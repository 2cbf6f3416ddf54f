#pragma once

#include <string>

#include "ui/UIBehaviour.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

// The age-rating notice; its text stands in its template.
class UIAgeTip : public UIBehaviour {
public:
    void OnClickExitBtn() { Hide(); }
    void ResetDatas() { Show(); }
    void ClearWnd() override;

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    engine::UIButton* mExitBtn = nullptr;
};

// The store's notes; its exit control is bound in the template.
class UIComTip : public UIBehaviour {
public:
    void OnClickExitBtn() { Hide(); }
    void ResetDatas() { Show(); }
    void showTips(const std::string&, const std::string&) {}

protected:
    void InitWnd() override;
    void OnDisplay_End() override;

private:
    engine::UILabel* title = nullptr;
    engine::UILabel* content = nullptr;
};
