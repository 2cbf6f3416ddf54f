#include "record/RecordTree.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Debuger.h"
#include "record/DConstructor.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/LogicData.h"
#include "record/OpenRecords.h"
#include "record/RecordAllocator.h"

namespace {

bool IsContainerType(DTokenType type)
{
    switch (type) {
        case DTokenType::Object:
        case DTokenType::Array:
        case DTokenType::Constructor:
        case DTokenType::Property:
            return true;
        default:
            return false;
    }
}

const DContainer& AsContainer(const DataBase& record)
{
    return static_cast<const DContainer&>(record);
}

// Names and counts, once both records are containers of the same kind.
bool SameHeader(const DataBase& a, const DataBase& b)
{
    switch (a.Type()) {
        case DTokenType::Object:
            return static_cast<const LogicData&>(a).Length() == static_cast<const LogicData&>(b).Length();
        case DTokenType::Array:
            return AsContainer(a).HeldCount() == AsContainer(b).HeldCount();
        case DTokenType::Property:
            return static_cast<const DProperty&>(a).Name() == static_cast<const DProperty&>(b).Name();
        default: {
            const auto& left = static_cast<const DConstructor&>(a);
            const auto& right = static_cast<const DConstructor&>(b);
            return left.Name() == right.Name() && left.HeldCount() == right.HeldCount();
        }
    }
}

// The containers the search of Reaches opens before it starts to mark them: a small tree is
// searched without bookkeeping; past that each is opened once, so records held many times (or a
// cycle made through an array's live list) cost no more.
constexpr std::size_t kUnmarked = 64;

// The pairs of containers deep equality opens before it tracks those open on its path.
constexpr std::size_t kUntracked = 64;

using Pair = std::pair<const DataBase*, const DataBase*>;

struct PairHash {
    std::size_t operator()(const Pair& pair) const
    {
        const std::size_t first = std::hash<const DataBase*>{}(pair.first);
        return first ^
               (std::hash<const DataBase*>{}(pair.second) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
    }
};

}  // namespace

bool RecordTree::IsContainer(const DataBase& record)
{
    return IsContainerType(record.Type());
}

DataRef RecordTree::Clone(const DContainer& source, const JsonCloneSettings* settings)
{
    struct Frame {
        const DContainer* source;
        DContainer* copy;
        std::int32_t next;
        std::int32_t count;
        bool member;
    };
    std::shared_ptr<DContainer> root = source.EmptyCopy(settings);
    std::vector<Frame> stack;
    stack.reserve(16);
    stack.push_back(Frame{&source, root.get(), 0, source.HeldCount(), source.Type() == DTokenType::Property});
    OpenRecords open;
    open.Enter(&source);
    // Open containers other than members, as the writer counts them.
    std::int32_t depth = stack.back().member ? 0 : 1;
    while (!stack.empty()) {
        const std::size_t level = stack.size();
        Frame& frame = stack.back();
        // The children in turn, until one opens a frame (frame is not used after that) or none is left.
        while (stack.size() == level && frame.next < frame.count) {
            const DataRef& held = frame.source->HeldAt(frame.next++);
            if (!held) continue;
            const DTokenType type = held->Type();
            if (!IsContainerType(type)) {
                frame.copy->AppendParsed(held->CloneToken(settings));
                continue;
            }
            const DContainer& inner = AsContainer(*held);
            if (type == DTokenType::Property) {
                // Most members hold a value: copied in place, without a frame.
                const DataRef& value = static_cast<const DProperty&>(inner).ValueToken();
                if (!value || !IsContainerType(value->Type())) {
                    std::shared_ptr<DContainer> member = inner.EmptyCopy(settings);
                    if (value) member->AppendParsed(value->CloneToken(settings));
                    frame.copy->AppendParsed(std::move(member));
                    continue;
                }
            }
            if (open.Contains(&inner)) {
                Debuger::LogErrorFormat("Record contains itself at depth {0}; copied as null", depth);
                if (type != DTokenType::Property) {
                    frame.copy->AppendParsed(DValue::CreateNull());
                    continue;
                }
                auto member = MakeRecord<DProperty>(static_cast<const DProperty&>(inner).Name());
                static_cast<DContainer&>(*member).AppendParsed(DValue::CreateNull());
                frame.copy->AppendParsed(std::move(member));
                continue;
            }
            std::shared_ptr<DContainer> copy = inner.EmptyCopy(settings);
            DContainer* filled = copy.get();
            frame.copy->AppendParsed(std::move(copy));
            stack.push_back(Frame{&inner, filled, 0, inner.HeldCount(), type == DTokenType::Property});
            open.Enter(&inner);
            if (type != DTokenType::Property) ++depth;
        }
        if (stack.size() != level) continue;
        if (!frame.member) --depth;
        open.Leave();
        stack.pop_back();
    }
    return root;
}

bool RecordTree::Equal(const DataBase* a, const DataBase* b)
{
    struct Frame {
        const DataBase* x = nullptr;
        const DataBase* y = nullptr;
        // The members of an object pair, matched by name; none for the other kinds.
        const DPropertyKeyedCollection* members = nullptr;
        const DPropertyKeyedCollection* matches = nullptr;
        std::int32_t next = 0;
        std::int32_t count = 0;
        bool tracked = false;
    };
    std::vector<Frame> stack;
    stack.reserve(16);
    // Pairs are tracked once kUntracked have been opened: a loop repeats past that point too, so a
    // pair met again inside itself is still found, and the usual record needs no tracking at all.
    std::optional<OpenPath<Pair, PairHash>> open;
    std::size_t opened = 0;
    // Opens a pair of containers of one kind for a look inside (a frame); false when their
    // headers differ.
    const auto enter = [&](const DataBase* x, const DataBase* y, DTokenType type) {
        if (y->Type() != type || !SameHeader(*x, *y)) return false;
        if (x == y && (type == DTokenType::Object || type == DTokenType::Array)) return true;
        const bool tracked = ++opened > kUntracked;
        if (tracked) {
            if (!open) open.emplace();
            if (open->Contains(Pair{x, y})) return true;  // met again inside itself: compared above
            open->Enter(Pair{x, y});
        }
        // Filled in place: the frame is the hot store of the walk.
        Frame& frame = stack.emplace_back();
        frame.x = x;
        frame.y = y;
        frame.tracked = tracked;
        if (type == DTokenType::Object) {
            frame.members = &static_cast<const LogicData*>(x)->Members();
            frame.matches = &static_cast<const LogicData*>(y)->Members();
            frame.count = frame.members->SlotCount();
        } else {
            frame.count = AsContainer(*x).HeldCount();
        }
        return true;
    };
    const DataBase* x = a;
    const DataBase* y = b;
    for (;;) {
        // The pair as far as it goes without looking inside.
        if (x == nullptr || y == nullptr) {
            if (x != y) return false;
        } else if (const DTokenType type = x->Type(); !IsContainerType(type)) {
            if (!x->DeepEquals(y)) return false;
        } else if (!enter(x, y, type)) {
            return false;
        }
        // The next pair: the next child of the innermost open pair, closing those that are done.
        for (;;) {
            if (stack.empty()) return true;
            Frame& frame = stack.back();
            if (frame.next == frame.count) {
                if (frame.tracked) open->Leave();
                stack.pop_back();
                continue;
            }
            const std::int32_t at = frame.next++;
            if (frame.members == nullptr) {
                x = AsContainer(*frame.x).HeldAt(at).get();
                y = AsContainer(*frame.y).HeldAt(at).get();
                break;
            }
            const DProperty* member = frame.members->SlotAt(at);
            if (member == nullptr) continue;
            const DProperty* match = frame.matches->TryGetValue(member->Name());
            if (match == nullptr) return false;
            x = member->ValueToken().get();
            y = match->ValueToken().get();
            break;
        }
    }
}

bool RecordTree::Reaches(const DataBase& record, const DataBase* target)
{
    if (&record == target) return true;
    if (target == nullptr || !IsContainer(record)) return false;
    // Members are looked through to their values, so a flat record is searched without an
    // allocation (a store checks every container it is given).
    std::vector<const DContainer*> pending;
    std::unordered_set<const DContainer*> opened;
    std::size_t count = 0;
    for (const DContainer* container = &AsContainer(record);;) {
        if (++count <= kUnmarked || opened.insert(container).second) {
            const std::int32_t held = container->HeldCount();
            for (std::int32_t i = 0; i < held; ++i) {
                const DataBase* inner = container->HeldAt(i).get();
                if (inner != nullptr && inner->Type() == DTokenType::Property) {
                    if (inner == target) return true;
                    inner = static_cast<const DProperty*>(inner)->ValueToken().get();
                }
                if (inner == nullptr) continue;
                if (inner == target) return true;
                if (IsContainer(*inner) && AsContainer(*inner).HeldCount() > 0) pending.push_back(&AsContainer(*inner));
            }
        }
        if (pending.empty()) return false;
        container = pending.back();
        pending.pop_back();
    }
}

bool RecordTree::RefusesMember(const DataBase& container, const DataRef& value, std::string_view name)
{
    if (!value || !Reaches(*value, &container)) return false;
    Debuger::LogErrorFormat("Record would contain itself; member {0} not stored", name);
    return true;
}

bool RecordTree::RefusesElement(const DataBase& container, const DataRef& value, std::int32_t index)
{
    if (!value || !Reaches(*value, &container)) return false;
    Debuger::LogErrorFormat("Record would contain itself; element {0} not stored", index);
    return true;
}
