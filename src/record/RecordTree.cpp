#include "record/RecordTree.h"

#include <cstdint>
#include <functional>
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

// The containers a walk opens before it starts to mark them: a small tree is walked without
// bookkeeping; past that each is opened once, so records held many times (or a cycle made through
// an array's live list) cost no more.
constexpr std::size_t kUnmarked = 64;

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
    switch (record.Type()) {
        case DTokenType::Object:
        case DTokenType::Array:
        case DTokenType::Constructor:
        case DTokenType::Property:
            return true;
        default:
            return false;
    }
}

DataRef RecordTree::Clone(const DContainer& source, const JsonCloneSettings* settings)
{
    struct Frame {
        const DContainer* source;
        DContainer* copy;
        std::int32_t next;
    };
    std::shared_ptr<DContainer> root = source.EmptyCopy(settings);
    std::vector<Frame> stack{Frame{&source, root.get(), 0}};
    OpenRecords open;
    open.Enter(&source);
    // Open containers other than members, as the writer counts them.
    std::int32_t depth = source.Type() == DTokenType::Property ? 0 : 1;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.source->HeldCount()) {
            if (frame.source->Type() != DTokenType::Property) --depth;
            open.Leave();
            stack.pop_back();
            continue;
        }
        const DataRef& held = frame.source->HeldAt(frame.next++);
        if (!held) continue;
        DContainer& target = *frame.copy;
        if (!IsContainer(*held)) {
            target.AppendParsed(held->CloneToken(settings));
            continue;
        }
        const DContainer& inner = AsContainer(*held);
        if (open.Contains(&inner)) {
            Debuger::LogErrorFormat("Record contains itself at depth {0}; copied as null", depth);
            if (inner.Type() != DTokenType::Property) {
                target.AppendParsed(DValue::CreateNull());
                continue;
            }
            auto member = MakeRecord<DProperty>(static_cast<const DProperty&>(inner).Name());
            static_cast<DContainer&>(*member).AppendParsed(DValue::CreateNull());
            target.AppendParsed(std::move(member));
            continue;
        }
        std::shared_ptr<DContainer> copy = inner.EmptyCopy(settings);
        DContainer* filled = copy.get();
        target.AppendParsed(std::move(copy));
        stack.push_back(Frame{&inner, filled, 0});  // frame and target are not used after this
        open.Enter(&inner);
        if (inner.Type() != DTokenType::Property) ++depth;
    }
    return root;
}

bool RecordTree::Equal(const DataBase* a, const DataBase* b)
{
    std::vector<Pair> pending{Pair{a, b}};
    std::unordered_set<Pair, PairHash> compared;
    std::size_t count = 0;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x == nullptr || y == nullptr) {
            if (x != y) return false;
            continue;
        }
        if (!IsContainer(*x)) {
            if (!x->DeepEquals(y)) return false;
            continue;
        }
        if (x->Type() != y->Type() || !SameHeader(*x, *y)) return false;
        if (x == y && (x->Type() == DTokenType::Object || x->Type() == DTokenType::Array)) continue;
        if (++count > kUnmarked && !compared.insert(Pair{x, y}).second) continue;
        if (x->Type() == DTokenType::Object) {
            const DPropertyKeyedCollection& left = static_cast<const LogicData*>(x)->Members();
            const DPropertyKeyedCollection& right = static_cast<const LogicData*>(y)->Members();
            for (std::int32_t slot = 0; slot < left.SlotCount(); ++slot) {
                const DProperty* member = left.SlotAt(slot);
                if (member == nullptr) continue;
                const DProperty* match = right.TryGetValue(member->Name());
                if (match == nullptr) return false;
                pending.push_back(Pair{member->ValueToken().get(), match->ValueToken().get()});
            }
            continue;
        }
        const DContainer& left = AsContainer(*x);
        const DContainer& right = AsContainer(*y);
        for (std::int32_t i = 0; i < left.HeldCount(); ++i)
            pending.push_back(Pair{left.HeldAt(i).get(), right.HeldAt(i).get()});
    }
    return true;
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
