#include "record/RecordTeardown.h"

#include "record/DataBase.h"
#include "record/RecordTree.h"

namespace {

// The work list of the teardown running on this thread; a plain pointer, so it stays usable for
// records that die during thread or static teardown.
thread_local std::vector<DataRef>* tList = nullptr;

}  // namespace

RecordTeardown::RecordTeardown() noexcept : mList(tList), mOutermost(tList == nullptr)
{
    if (mOutermost) {
        mList = &mOwn;
        tList = mList;
    }
}

RecordTeardown::~RecordTeardown()
{
    if (!mOutermost) return;
    while (!mOwn.empty()) {
        DataRef next = std::move(mOwn.back());
        mOwn.pop_back();
        next.reset();  // its destructor may add to the list
    }
    tList = nullptr;
}

void RecordTeardown::Defer(DataRef& held) noexcept
{
    if (!held || held.Shared().use_count() != 1 || !RecordTree::IsContainer(*held)) return;
    try {
        mList->push_back(std::move(held));
    } catch (...) {
        // Out of memory: the record goes with its holder, recursing this once.
    }
}
