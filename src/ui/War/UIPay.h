#pragma once

#include "ui/UIBehaviour.h"

// Stands in for the top-up store window until the store lands: it only records the page asked for
// (0 the gold top-up, 1 the voucher top-up).
class UIPay : public UIBehaviour {
public:
    void updateContent(int page) { mPage = page; }
    // -1 before any updateContent.
    int Page() const { return mPage; }

private:
    int mPage = -1;
};
