// The token-tree side of DataBase: navigation, editing in the parent, annotations.
#include <algorithm>

#include "base/Format.h"
#include "record/DContainer.h"
#include "record/DProperty.h"
#include "record/DataBase.h"
#include "record/RecordEvents.h"
#include "record/RecordException.h"

namespace {

// Tells whether a name must be written in brackets because a character in it would blur the dotted
// form, as in a.b. The last three searches look for the UTF-8 bytes of U+0085, U+2028 and U+2029;
// they need find because find_first_of compares single bytes.
bool NeedsQuotes(std::string_view name)
{
    return name.find_first_of(".  '/\"[]()\t\n\r\f\b\\") != std::string_view::npos ||
           name.find("\xC2\x85") != std::string_view::npos || name.find("\xE2\x80\xA8") != std::string_view::npos ||
           name.find("\xE2\x80\xA9") != std::string_view::npos;
}

// Escapes only the quote and the backslash, so it's becomes ['it\'s']; control characters go in
// unchanged.
std::string Quoted(std::string_view name)
{
    std::string out = "['";
    for (char c : name) {
        if (c == '\'' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "']";
}

}  // namespace

void DataBase::ThrowParentMissing() const
{
    throw RecordException(RecordException::Kind::InvalidOperation, "The parent is missing.");
}

// Climbs until a record has no parent; a record without one is its own root.
DataRef DataBase::Root() const
{
    DataRef root = Self();
    std::shared_ptr<DContainer> parent = Parent();
    while (parent) {
        root = parent;
        parent = parent->Parent();
    }
    return root;
}

DataRef DataBase::Next() const
{
    const std::shared_ptr<DContainer> parent = Parent();
    if (!parent) return nullptr;
    const std::int32_t index = parent->IndexOfItem(this);
    // A negative index means the parent does not list this record. With three children, index 2
    // gives 3 >= 3, so the last child has no next one.
    if (index < 0 || index + 1 >= parent->ChildCount()) return nullptr;
    return parent->ChildAt(index + 1);
}

DataRef DataBase::Previous() const
{
    const std::shared_ptr<DContainer> parent = Parent();
    if (!parent) return nullptr;
    const std::int32_t index = parent->IndexOfItem(this);
    // Covers both the first child and a record that the parent does not list.
    if (index <= 0) return nullptr;
    return parent->ChildAt(index - 1);
}

// Ordered from the nearest container out to the root, without this record itself.
std::vector<DataRef> DataBase::Ancestors() const
{
    std::vector<DataRef> ancestors;
    for (std::shared_ptr<DContainer> parent = Parent(); parent; parent = parent->Parent()) ancestors.push_back(parent);
    return ancestors;
}

std::vector<DataRef> DataBase::AncestorsAndSelf() const
{
    std::vector<DataRef> chain = Ancestors();
    // Goes to the front because the chain runs from the inside out.
    chain.insert(chain.begin(), Self());
    return chain;
}

std::vector<DataRef> DataBase::AfterSelf() const
{
    std::vector<DataRef> siblings;
    const std::shared_ptr<DContainer> parent = Parent();
    if (!parent) return siblings;
    const std::int32_t index = parent->IndexOfItem(this);
    if (index < 0) return siblings;
    for (std::int32_t i = index + 1; i < parent->ChildCount(); ++i) siblings.push_back(parent->ChildAt(i));
    return siblings;
}

std::vector<DataRef> DataBase::BeforeSelf() const
{
    std::vector<DataRef> siblings;
    const std::shared_ptr<DContainer> parent = Parent();
    if (!parent) return siblings;
    // Stops at this very object, so an earlier sibling with an equal value is still listed.
    for (std::int32_t i = 0; i < parent->ChildCount() && parent->ChildAt(i).get() != this; ++i) {
        siblings.push_back(parent->ChildAt(i));
    }
    return siblings;
}

// Walks from this record up to the root, gathering segments from the inside out, and joins them in
// reverse. For the 5 in {"a":[4,5]}, the array adds [1], the property adds .a and the object adds
// nothing, which gives .a[1] and finally a[1].
std::string DataBase::Path() const
{
    std::vector<std::string> segments;
    const DataBase* previous = nullptr;
    std::shared_ptr<const DataBase> keep;
    for (const DataBase* record = this; record != nullptr;) {
        const DTokenType type = record->Type();
        if (type == DTokenType::Property) {
            const std::string_view name = static_cast<const DProperty*>(record)->Name();
            if (NeedsQuotes(name)) {
                segments.push_back(Quoted(name));
            } else {
                std::string segment(1, '.');
                segment.append(name);
                segments.push_back(std::move(segment));
            }
        } else if ((type == DTokenType::Array || type == DTokenType::Constructor) && previous != nullptr) {
            // Reached only when the walk came up from a child, whose index is written. A path that
            // starts at the array itself has no index for it.
            const auto* container = static_cast<const DContainer*>(record);
            std::string segment(1, '[');
            segment.append(std::to_string(container->IndexOfItem(previous)));
            segment.push_back(']');
            segments.push_back(std::move(segment));
        }
        previous = record;
        // keep owns the container that record points to during the next round. Parent() returns
        // before the old handle is released, so record is still valid during the call.
        keep = record->Parent();
        record = keep.get();
    }
    std::string path;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) path += *it;
    // Only a leading dot goes; a path that starts with a bracket, such as ['a.b'].c, stays whole.
    if (!path.empty() && path.front() == '.') path.erase(0, 1);
    return path;
}

void DataBase::AddAfterSelf(const DataRef& content)
{
    const std::shared_ptr<DContainer> parent = Parent();
    // The -1 folds two cases into one error: no parent, and a parent that does not list this
    // record. It also ensures that parent is not null at the insertion below.
    const std::int32_t index = parent ? parent->IndexOfItem(this) : -1;
    if (index < 0) ThrowParentMissing();
    parent->InsertItem(index + 1, content, false, true);
}

void DataBase::AddBeforeSelf(const DataRef& content)
{
    const std::shared_ptr<DContainer> parent = Parent();
    const std::int32_t index = parent ? parent->IndexOfItem(this) : -1;
    if (index < 0) ThrowParentMissing();
    parent->InsertItem(index, content, false, true);
}

void DataBase::Remove()
{
    // The local handle keeps the parent alive throughout the removal, even if this record's own
    // link to it is cleared.
    const std::shared_ptr<DContainer> parent = Parent();
    if (!parent) ThrowParentMissing();
    parent->RemoveItem(this);
}

void DataBase::Replace(const DataRef& value)
{
    const std::shared_ptr<DContainer> parent = Parent();
    if (!parent) ThrowParentMissing();
    parent->ReplaceItem(this, value);
}

// --- Annotations ----------------------------------------------------------------------------------

DataBase::RecordSpare::~RecordSpare() = default;

// The lambda supplies a RecordSpare for kindSpare to use. The static_cast is valid only as long as
// the KindSpare that comes back is a RecordSpare.
DataBase::RecordSpare& DataBase::recordSpare()
{
    return static_cast<RecordSpare&>(
        kindSpare([]() -> std::unique_ptr<KindSpare> { return std::make_unique<RecordSpare>(); }));
}

// Null means no store, whether the spare itself is absent or it just holds no annotations. Readers
// use this so that they need not call recordSpare().
const DataBase::AnnotationStore* DataBase::StoreIfAny() const
{
    const RecordSpare* spare = recordSpareIfAny();
    return spare ? spare->annotations.get() : nullptr;
}

std::vector<std::shared_ptr<RecordAnnotation>> DataBase::AllAnnotations() const
{
    std::vector<std::shared_ptr<RecordAnnotation>> all;
    // The inline line info comes first because SetLineInfo stores it inline only while there is no
    // store. It is built anew on each call, so changing the returned object does not change the
    // record.
    if (mHasLineInfo) all.push_back(std::make_shared<LineInfoAnnotation>(mLineNumber, mLinePosition));
    if (const AnnotationStore* store = StoreIfAny()) all.insert(all.end(), store->slots.begin(), store->slots.end());
    return all;
}

void DataBase::AddAnnotation(std::shared_ptr<RecordAnnotation> annotation)
{
    if (!annotation) {
        throw RecordException(RecordException::Kind::Argument, "Value cannot be null. (Parameter 'annotation')");
    }
    const AnnotationStore* held = StoreIfAny();
    // Counted before the store is made, with the inline line info as one. Starting from line info
    // alone, the first addition sees 1 and sets capacity 2, the next sees 2 and doubles it to 4,
    // and the one after sees 3 and leaves it. A new store always meets a count of 0 or 1, so its
    // capacity is set before it can be doubled.
    const std::int32_t count = (mHasLineInfo ? 1 : 0) + (held ? static_cast<std::int32_t>(held->slots.size()) : 0);
    std::unique_ptr<AnnotationStore>& slot = recordSpare().annotations;
    if (!slot) slot = std::make_unique<AnnotationStore>();
    AnnotationStore& store = *slot;
    // One annotation is held alone; the second makes an array of two; a full array doubles.
    if (count == 0)
        store.capacity = 1;
    else if (count == 1)
        store.capacity = 2;
    else if (count >= store.capacity)
        store.capacity *= 2;
    store.slots.push_back(std::move(annotation));
}

void DataBase::RemoveAnnotationsIf(bool (*matches)(const RecordAnnotation&))
{
    // The inline line info has no object of its own, so a temporary one is shown to the predicate
    // and a match just clears the flag.
    if (mHasLineInfo && matches(LineInfoAnnotation(mLineNumber, mLinePosition))) mHasLineInfo = false;
    if (!StoreIfAny()) return;
    std::unique_ptr<AnnotationStore>& slot = recordSpare().annotations;
    std::erase_if(slot->slots, [matches](const auto& annotation) { return matches(*annotation); });
    // The store goes only when no annotation is left at all. While line info remains, an emptied
    // store stays and AnnotationSlots keeps answering its capacity.
    if (!mHasLineInfo && slot->slots.empty()) slot.reset();
}

// Answers the room, not the number held: three annotations added in turn report 4.
std::int32_t DataBase::AnnotationSlots() const
{
    if (const AnnotationStore* store = StoreIfAny()) return store->capacity;
    return mHasLineInfo ? 1 : 0;
}

// Replaces what the target held instead of merging. The slots are copied as shared pointers, so
// both records then refer to the same annotation objects, though each has its own list.
void DataBase::CopyAnnotations(DataBase& target, const DataBase& source)
{
    target.mHasLineInfo = source.mHasLineInfo;
    target.mLineNumber = source.mLineNumber;
    target.mLinePosition = source.mLinePosition;
    if (const AnnotationStore* store = source.StoreIfAny())
        target.recordSpare().annotations = std::make_unique<AnnotationStore>(*store);
    else if (target.StoreIfAny())
        target.recordSpare().annotations.reset();
}

void DataBase::CopyAnnotationsTo(DataBase& clone, const JsonCloneSettings* settings) const
{
    // Missing settings count as a wish to copy.
    if (settings == nullptr || settings->copyAnnotations) CopyAnnotations(clone, *this);
}

// The inline value wins over an annotation in the store. 0 also stands for no line info, so
// HasLineInfo is needed to tell the two apart.
std::int32_t DataBase::LineNumber() const
{
    if (mHasLineInfo) return mLineNumber;
    const auto line = Annotation<LineInfoAnnotation>();
    return line ? line->LineNumber : 0;
}

std::int32_t DataBase::LinePosition() const
{
    if (mHasLineInfo) return mLinePosition;
    const auto line = Annotation<LineInfoAnnotation>();
    return line ? line->LinePosition : 0;
}

bool DataBase::HasLineInfo() const
{
    return mHasLineInfo || Annotation<LineInfoAnnotation>() != nullptr;
}

void DataBase::SetLineInfo(std::int32_t lineNumber, std::int32_t linePosition)
{
    // The first annotation of a record is kept inline; a later one joins the others in order.
    if (!mHasLineInfo && !StoreIfAny()) {
        mLineNumber = lineNumber;
        mLinePosition = linePosition;
        mHasLineInfo = true;
        return;
    }
    // A second call therefore does not overwrite the first: LineNumber and LinePosition go on
    // answering the inline values.
    AddAnnotation(std::make_shared<LineInfoAnnotation>(lineNumber, linePosition));
}

const DataBase::DTokenEqualityComparer& DataBase::EqualityComparer()
{
    static const DTokenEqualityComparer comparer;
    return comparer;
}
