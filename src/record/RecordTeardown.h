#pragma once

#include <vector>

#include "record/DataRef.h"

// Destroys a record tree in a loop instead of by recursion. Every container's destructor opens a
// teardown and hands it the containers it holds (an object record's members go with it, each
// handing over its value); the outermost teardown of the thread keeps them on its work list and
// destroys them one by one when its own destructor body ends, while the teardowns they open
// meanwhile add to that same list. So a chain of any depth costs a few stack frames, not a few
// per level.
//
//     SArray::~SArray()
//     {
//         RecordTeardown teardown;
//         for (DataRef& element : _values) teardown.Defer(element);
//     }
class RecordTeardown {
public:
    RecordTeardown() noexcept;
    ~RecordTeardown();
    RecordTeardown(const RecordTeardown&) = delete;
    RecordTeardown& operator=(const RecordTeardown&) = delete;

    // Takes a container whose last owner is the caller onto the work list; a value, a shared
    // record or none stays where it is and goes with its holder as usual.
    void Defer(DataRef& held) noexcept;

private:
    // The outermost teardown's list; the others add to it.
    std::vector<DataRef>* mList;
    std::vector<DataRef> mOwn;
    bool mOutermost;
};
