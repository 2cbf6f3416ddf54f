#include "record/RecordTeardown.h"

#include "record/DataBase.h"
#include "record/RecordTree.h"

void RecordTeardown::Drain()
{
    while (!mOwn.empty()) {
        DataRef next = std::move(mOwn.back());
        mOwn.pop_back();
        next.reset();  // its destructor may add to the list
    }
    tList = nullptr;
}

void RecordTeardown::DeferDeep(DataRef& held) noexcept
{
    if (held && held.Shared().use_count() == 1 && RecordTree::IsContainer(*held)) {
        try {
            tList->push_back(std::move(held));
            return;
        } catch (...) {
            // Out of memory: the record goes now, recursing this once.
        }
    }
    held.reset();
}
