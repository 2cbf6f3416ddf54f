#pragma once

// What the head bars and the gold exchange know of the top-up store: it is opened by the name
// "UIPay" through the window registry and then told which tab to fill (0 gold for vouchers,
// 1 vouchers for money). The store itself lives with the online layer that sells.
class IPayWindow {
public:
    static constexpr const char* kWindowName = "UIPay";

    virtual ~IPayWindow() = default;
    virtual void updateContent(int tab) = 0;
};
