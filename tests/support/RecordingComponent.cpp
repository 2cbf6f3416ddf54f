/*
 * Each hook passes through Record(), which counts it, adds it to the shared journal and then runs
 * its action, so the action already sees its own hook recorded.
 */
#include "support/RecordingComponent.h"

#include <utility>

std::vector<std::string> HookJournal::Take()
{
    return std::exchange(mEntries, {});
}

RecordingComponent::RecordingComponent(std::shared_ptr<HookJournal> journal, std::string label)
    : mJournal(std::move(journal)), mLabel(std::move(label))
{
}

int RecordingComponent::Count(std::string_view hook) const
{
    // The map's std::less<> comparator lets a string_view be looked up directly.
    const auto it = mCounts.find(hook);
    return it != mCounts.end() ? it->second : 0;
}

void RecordingComponent::Record(const std::string& hook)
{
    ++mCounts[hook];
    mJournal->Add(mLabel + ":" + hook);
    const auto action = mActions.find(hook);
    // A copy: the action may replace itself.
    if (action != mActions.end() && action->second) {
        const Action run = action->second;
        run(*this);
    }
}
