#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The calls that recording fakes received, in order, shared by all fakes of a test.
class CallLog {
public:
    void Add(std::string call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }
    // The calls so far, then empty.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    // Only the calls that start with prefix.
    std::vector<std::string> Filter(std::string_view prefix) const
    {
        std::vector<std::string> matching;
        for (const auto& call : calls) {
            if (call.rfind(prefix, 0) == 0) matching.push_back(call);
        }
        return matching;
    }
    int Count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // Index of the first call equal to call, -1 when absent.
    int IndexOf(std::string_view call) const
    {
        const auto found = std::find(calls.begin(), calls.end(), call);
        return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
    }

    std::vector<std::string> calls;
};
