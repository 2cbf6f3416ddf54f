// The script-style list operations of SArray.
#include "record/SArray.h"

#include <algorithm>
#include <cmath>

#include "base/Debuger.h"
#include "record/MathUtil.h"
#include "record/RecordAllocator.h"
#include "record/RecordDepth.h"
#include "record/RecordTree.h"
#include "record/TextCompare.h"
#include "record/runtime/DicToolLists.h"
#include "record/runtime/StableSort.h"

namespace {

bool IsContainer(const DataRef& record)
{
    return record && (record->Type() == DTokenType::Object || record->Type() == DTokenType::Array);
}

}  // namespace

// Calling Nodes first matters: a compact body keeps its address in mState, and inflating it swaps
// that word for an edit count. The version shows edits made through the array's own methods, the
// size and data pointer those made through ArrValue that resize or reallocate the list.
bool SArray::ChangedSince(const WalkMark& mark) const
{
    const std::vector<DataRef>& nodes = Nodes();
    return mark.version != mState || mark.size != nodes.size() || mark.data != nodes.data();
}

void SArray::LogCollectionChanged()
{
    Debuger::LogError("Collection was modified; enumeration operation may not execute.");
}

// --- Ends ---------------------------------------------------------------------------------------

void SArray::push(std::span<const AnyValue> items)
{
    for (const AnyValue& item : items) AddToValue(Parse(item));
}
void SArray::push(std::span<const std::int32_t> items)
{
    for (const std::int32_t item : items) AddIml(item);
}
void SArray::push(std::span<const std::int64_t> items)
{
    for (const std::int64_t item : items) AddIml(item);
}
void SArray::push(std::span<const double> items)
{
    for (const double item : items) AddIml(item);
}
void SArray::push(std::span<const float> items)
{
    for (const float item : items) AddIml(item);
}
void SArray::push(std::span<const std::string> items)
{
    for (const std::string& item : items) AddIml(NullableText(item));
}
void SArray::push(std::span<const DataRef> items)
{
    for (const DataRef& item : items) AddToValue(item);
}

DataRef SArray::pop()
{
    if (Nodes().empty()) return nullptr;
    Changed();
    DataRef last = std::move(Nodes().back());
    Nodes().pop_back();
    return last;
}

DataRef SArray::shift()
{
    if (Nodes().empty()) return nullptr;
    Changed();
    DataRef first = std::move(Nodes().front());
    Nodes().erase(Nodes().begin());
    return first;
}

DataRef SArray::unshift(const AnyValue& value)
{
    DataRef item = Parse(value);
    if (RecordTree::RefusesElement(*this, item, 0)) return Self();
    Changed();
    Nodes().insert(Nodes().begin(), std::move(item));
    return Self();
}

DataRef SArray::Remove(std::int32_t index)
{
    if (index < 0 || index >= Count()) {
        Debuger::LogErrorFormat("Invalid index:{0} count:{1}", index, Count());
        return Self();
    }
    Changed();
    Nodes().erase(Nodes().begin() + index);
    return Self();
}

// --- Cutting ------------------------------------------------------------------------------------

// The removal and insertion rules (and their log lines) are DicTool's.
DataRef SArray::splice(std::int32_t startIndex, std::int32_t count)
{
    // The edit count rises even when DicTool turns the arguments down, so a some or forEach
    // without an index stops after a splice call that removed nothing.
    Changed();
    DicTool::splice(&Nodes(), startIndex, count);
    return Self();
}

DataRef SArray::splice(std::int32_t index, std::int32_t count, const DataRef& item)
{
    // A refused item cancels the whole call: nothing has been removed yet at this point, so the
    // cut is skipped too.
    if (RecordTree::RefusesElement(*this, item, index)) return Self();
    Changed();
    DicTool::splice(&Nodes(), index, count, item);
    return Self();
}

DataRef SArray::slice(std::int32_t startIndex, std::int32_t endIndex)
{
    const std::int32_t size = Count();
    // Positions outside the array are clamped silently; none counts from the end.
    const std::int32_t end = endIndex == 0 ? size : endIndex;
    // With five elements, (1, 0) gives end 5 and copies positions 1 to 4; (-2, 3) clamps the start
    // to 0 and copies 0 to 2; (2, -1) clamps the end to 0 and gives an empty array.
    const std::int32_t from = std::clamp(startIndex, 0, size);
    const std::int32_t to = std::clamp(end, 0, size);
    auto result = MakeRecord<SArray>();
    if (from < to) result->Nodes().assign(Nodes().begin() + from, Nodes().begin() + to);
    return result;
}

// --- Walks --------------------------------------------------------------------------------------

bool SArray::every(Predicate func)
{
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!func(At(i))) return false;
    }
    return true;
}

bool SArray::every(IndexedPredicate func)
{
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!func(At(i), i)) return false;
    }
    return true;
}

bool SArray::some(Predicate func)
{
    // Mark inflates a compact body before it reads the version, so the walk's own first access is
    // not taken for a change.
    const WalkMark mark = Mark();
    for (std::int32_t i = 0; i < Count(); ++i) {
        // A match is returned before the list is compared, so a func that edits the array and
        // answers true still gives true, without a log.
        if (func(At(i))) return true;
        if (ChangedSince(mark)) {
            LogCollectionChanged();
            return false;
        }
    }
    return false;
}

bool SArray::some(IndexedPredicate func)
{
    // Nothing guards this form. If func removes position 0 of [a, b, c] during the first step, the
    // list becomes [b, c] and the next step reads c, so b is passed over.
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (func(At(i), i)) return true;
    }
    return false;
}

void SArray::forEach(Action action)
{
    const WalkMark mark = Mark();
    for (std::int32_t i = 0; i < Count(); ++i) {
        action(At(i));
        if (ChangedSince(mark)) {
            LogCollectionChanged();
            return;
        }
    }
}

void SArray::forEach(IndexedAction action)
{
    for (std::int32_t i = 0; i < Count(); ++i) action(At(i), i);
}

DataRef SArray::map(std::function<DataRef(const DataRef&, std::int32_t)> func)
{
    auto result = MakeRecord<SArray>();
    // Count is read again for each step, so elements func appends to this array are mapped too,
    // and the result can be longer than the array was at the start.
    for (std::int32_t i = 0; i < Count(); ++i) result->AddToValue(func(At(i), i));
    return result;
}

DataRef SArray::map(std::function<DataRef(const DataRef&)> func)
{
    auto result = MakeRecord<SArray>();
    for (std::int32_t i = 0; i < Count(); ++i) result->AddToValue(func(At(i)));
    return result;
}

void SArray::mapEach(Action action)
{
    for (std::int32_t i = 0; i < Count(); ++i) action(At(i));
}

void SArray::mapEach(IndexedAction action)
{
    for (std::int32_t i = 0; i < Count(); ++i) action(At(i), i);
}

std::vector<AnyValue> SArray::mapValues(std::function<AnyValue(const DataRef&)> func)
{
    std::vector<AnyValue> result;
    for (std::int32_t i = 0; i < Count(); ++i) result.push_back(func(At(i)));
    return result;
}

std::vector<AnyValue> SArray::mapValues(std::function<AnyValue(const DataRef&, std::int32_t)> func)
{
    std::vector<AnyValue> result;
    for (std::int32_t i = 0; i < Count(); ++i) result.push_back(func(At(i), i));
    return result;
}

DataRef SArray::filter(Predicate func)
{
    return filter(IndexedPredicate([&func](const DataRef& element, std::int32_t) { return func(element); }));
}

DataRef SArray::filter(IndexedPredicate func)
{
    // The result owns its own list, so a callback editing this array cannot disturb the walk.
    auto result = MakeRecord<SArray>();
    result->Nodes() = Nodes();
    // Walking backwards keeps the unvisited positions valid: refusing 6 at position 1 of [5, 6, 7]
    // moves just 7, already seen, and position 0 still holds 5.
    for (std::int32_t i = result->Count() - 1; i >= 0; --i) {
        if (i >= result->Count()) continue;
        if (!func(result->At(i), i)) result->Nodes().erase(result->Nodes().begin() + i);
    }
    return result;
}

// --- Searching ----------------------------------------------------------------------------------

std::int32_t SArray::indexOf(Predicate func) const
{
    for (std::int32_t i = 0; i < Count(); ++i) {
        const DataRef element = At(i);
        if (!IsNull(element) && func(element)) return i;
    }
    return -1;
}

std::int32_t SArray::indexOf(const DataRef& element) const
{
    if (IsNull(element)) {
        Debuger::LogError("Invalid value");
        return -1;
    }
    for (std::int32_t i = 0; i < Count(); ++i) {
        const DataRef candidate = At(i);
        if (!IsNull(candidate) && candidate->IsEqual(element)) return i;
    }
    return -1;
}

std::int32_t SArray::indexOf(std::string_view text) const
{
    for (std::int32_t i = 0; i < Count(); ++i) {
        const DataRef candidate = At(i);
        if (!IsNull(candidate) && candidate->IsEqual(text)) return i;
    }
    return -1;
}

std::int32_t SArray::indexOf(float value) const
{
    for (std::int32_t i = 0; i < Count(); ++i) {
        const DataRef candidate = At(i);
        if (!IsNull(candidate) && MathUtil::IsNum(candidate.get()) && candidate->IsEqual(value)) return i;
    }
    return -1;
}

// --- Order and text -----------------------------------------------------------------------------

std::string SArray::join(std::string_view sign)
{
    std::string text;
    for (std::size_t i = 0; i < Nodes().size(); ++i) {
        // The sign depends on position, not content: with an empty slot between a and c and a
        // comma as sign, the text is a,,c.
        if (i > 0) text += sign;
        if (Nodes()[i]) text += Nodes()[i]->ToString();
    }
    return text;
}

DataRef SArray::reverse()
{
    Changed();
    std::reverse(Nodes().begin(), Nodes().end());
    return Self();
}

DataRef SArray::Sort(std::function<double(const DataRef&, const DataRef&)> func)
{
    for (std::size_t i = 0; i < Nodes().size(); ++i) {
        // The stamp lives on the shared element itself and stays after the sort. A record held at
        // positions 0 and 2 ends up with 2, and another array holding it sees the same value.
        if (Nodes()[i]) Nodes()[i]->sort_key_on_this = static_cast<std::int32_t>(i);
    }
    // Sorted on a copy: the callback sees a stable list and may even edit this one.
    const WalkMark mark = Mark();
    std::vector<DataRef> work = Nodes();
    // rightFirst(left, right): asks func (right, left) whether the right one goes first.
    DicTool::StableSort(work, [&func](const DataRef& left, const DataRef& right) {
        const DataRef& a = right;
        const DataRef& b = left;
        const double r = func(a, b);
        if (r < 0) return true;
        if (r > 0 || std::isnan(r)) return false;
        const std::int32_t keyA = a ? a->sort_key_on_this : -1;
        const std::int32_t keyB = b ? b->sort_key_on_this : -1;
        // On a tie the right one goes first only if its stamp is lower: 0 on the left and 1 on the
        // right give 1 < 0, false, and the left stays ahead. An empty slot counts as -1, ahead of
        // the stamped positions.
        return keyA < keyB;
    });
    // If func edited this array, storing the sorted copy would undo those edits, so the copy is
    // dropped and the list stays as func left it. The stamps have been written by then.
    if (ChangedSince(mark)) {
        LogCollectionChanged();
        return Self();
    }
    Changed();
    Nodes() = std::move(work);
    return Self();
}

DataRef SArray::SortAlphabetically()
{
    struct Keyed {
        DataRef element;
        NullableText text;
    };
    std::vector<Keyed> work;
    work.reserve(Nodes().size());
    for (const DataRef& element : Nodes()) {
        NullableText text;
        // A missing text is what sends an element to the end, so a scalar without a StringValue
        // gets the empty text and is ordered among the others.
        if (!IsNull(element) && !IsContainer(element)) text = element->StringValue().value_or(std::string());
        work.push_back({element, std::move(text)});
    }
    // The left entry is named b and the right one a; true puts the right one first. No text on the
    // left and one on the right gives true; none on either side gives false, which keeps their old
    // order.
    DicTool::StableSort(work, [](const Keyed& b, const Keyed& a) {
        if (!a.text || !b.text) return a.text.has_value() && !b.text.has_value();
        return TextCompare::Compare(*a.text, *b.text) < 0;
    });
    Changed();
    for (std::size_t i = 0; i < work.size(); ++i) Nodes()[i] = std::move(work[i].element);
    return Self();
}

DataRef SArray::SortForPrint(DataSortType type)
{
    DataRef copy = DeepClone();
    if (copy) PrepareForPrint(*copy, type);
    return copy;
}

void SArray::PrepareForPrint(DataBase& record, DataSortType type)
{
    const RecordDepth depth("SortForPrint");
    // When the depth is refused, this record and what it nests keep their order, while the callers
    // go on with their other elements.
    if (!depth.Ok()) return;
    if (record.Type() == DTokenType::Object) {
        for (const std::string& key : record.GetEnumerator()) {
            const DataRef value = record.Item(std::string_view(key));
            if (IsContainer(value)) PrepareForPrint(*value, type);
        }
        return;
    }
    auto* array = dynamic_cast<SArray*>(&record);
    if (array == nullptr) return;
    for (const DataRef& element : array->Nodes()) {
        if (IsContainer(element)) PrepareForPrint(*element, type);
    }
    // Nested containers have been walked by now, with or without the flag, so SortForPrintSign is
    // asked of elements already prepared.
    if (!HasFlag(type, DataSortType::Array)) return;
    struct Signed {
        DataRef element;
        std::int32_t sign;
    };
    std::vector<Signed> work;
    work.reserve(array->Nodes().size());
    for (const DataRef& element : array->Nodes()) {
        work.push_back({element, IsNull(element) ? 0 : element->SortForPrintSign()});
    }
    // Signs ascend and equal signs keep their order: 2, 0, 1 becomes 0, 1, 2. A JSON null, at 0,
    // comes after negative signs.
    DicTool::StableSort(work, [](const Signed& left, const Signed& right) { return right.sign < left.sign; });
    array->Changed();
    for (std::size_t i = 0; i < work.size(); ++i) array->Nodes()[i] = std::move(work[i].element);
}

DataRef SArray::randomValue() const
{
    if (Nodes().empty()) return nullptr;
    const std::int32_t index = MathUtil::random(Count());
    return index >= 0 && index < Count() ? At(index) : DataRef();
}

std::vector<AnyValue> SArray::ToArray() const
{
    std::vector<AnyValue> values;
    values.reserve(Nodes().size());
    // A JSON null still takes a place, so position i of the result matches element i.
    for (const DataRef& element : Nodes()) values.push_back(IsNull(element) ? AnyValue() : element->Value());
    return values;
}
