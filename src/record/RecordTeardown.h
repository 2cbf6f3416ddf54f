#pragma once

#include <cstdint>
#include <vector>

#include "record/DataRef.h"

// Destroys a record tree without unbounded recursion. Every container's destructor opens a
// teardown and hands it what it holds (an object record's members go with it, each handing over
// its value). The first kRecursed levels are destroyed in place, child by child, just as the
// members would go by themselves: the usual record is freed in the usual order, at no extra cost.
// Deeper, the teardown at the next level keeps the containers on its work list and destroys them
// one by one when its own destructor body ends, while the teardowns they open meanwhile add to that
// same list. So a chain of any depth costs a bounded number of stack frames.
//
//     SArray::~SArray()
//     {
//         RecordTeardown teardown;
//         for (DataRef& element : _values) teardown.Defer(element);
//     }
class RecordTeardown {
public:
    // Levels destroyed by recursion, as deep as the JSON reader goes.
    static constexpr std::int32_t kRecursed = 64;

    // Inline, as every container's destructor opens one: the usual record pays a counter.
    RecordTeardown() noexcept : mOwnsList(++tOpen == kRecursed + 1)
    {
        if (mOwnsList) tList = &mOwn;
    }
    ~RecordTeardown()
    {
        if (mOwnsList) Drain();
        --tOpen;
    }
    RecordTeardown(const RecordTeardown&) = delete;
    RecordTeardown& operator=(const RecordTeardown&) = delete;

    // Releases held now, or past kRecursed levels puts a container whose last owner is the caller
    // on the work list (a value or a shared record is released now there too).
    void Defer(DataRef& held) noexcept
    {
        if (tOpen > kRecursed)
            DeferDeep(held);
        else
            held.reset();
    }

private:
    void DeferDeep(DataRef& held) noexcept;
    void Drain();

    // The teardowns open on this thread and the work list past kRecursed levels; plain values, so
    // they stay usable for records that die during thread or static teardown.
    static inline thread_local std::int32_t tOpen = 0;
    static inline thread_local std::vector<DataRef>* tList = nullptr;

    std::vector<DataRef> mOwn;  // the work list, kept by the teardown one level past kRecursed
    bool mOwnsList;
};
