#include "record/RecordWriter.h"

#include <vector>

#include "base/Debuger.h"
#include "base/Format.h"
#include "record/DConstructor.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/JsonWriter.h"
#include "record/LogicData.h"
#include "record/OpenRecords.h"
#include "record/SArray.h"
#include "record/SArrayBody.h"

namespace {

struct Frame {
    const DataBase* node;
    DTokenType type;
    std::int32_t next;
    // A compact array's body or a compact object's members: of node, or a block without a node.
    const SArrayBody* body = nullptr;
    const CompactMembers* members = nullptr;
};

class TreeWriter {
public:
    explicit TreeWriter(JsonWriter& writer) : mWriter(writer) { mStack.reserve(16); }

    void Run(const DataBase& root)
    {
        WriteNode(&root);
        while (!mStack.empty()) Step();
    }

private:
    void WriteName(const DProperty& member)
    {
        // The switch first: with comments off the comment's line of the member is never loaded.
        if (DataBase::enableComment) {
            const std::string* comment = member.Comment();
            if (comment != nullptr && !comment->empty()) {
                mWriter.WritePropertyName(Format("{0}<{1}>", member.Name(), *comment));
                return;
            }
        }
        mWriter.WritePropertyName(member.Name());
    }

    // The walk is bound by memory latency: load records a few steps before they are written,
    // the lines the writer reads of them. A value: its kind (first line) and its value or, for an
    // object record, its member table (just past the container part).
    static void TouchValue(const void* record)
    {
        const auto* bytes = static_cast<const char*>(record);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + sizeof(DValue));
        __builtin_prefetch(bytes + sizeof(DValue) + 40);
    }

    // A member: its value link, name and comment, after the container part.
    static void TouchMember(const DProperty* member)
    {
        const auto* bytes = reinterpret_cast<const char*>(member);
        __builtin_prefetch(bytes + sizeof(DContainer));
        __builtin_prefetch(bytes + sizeof(DProperty) - 1);
    }

    static void PrefetchMembers(const DPropertyKeyedCollection& members, std::int32_t next)
    {
        const std::int32_t slots = members.SlotCount();
        if (next + 4 < slots) {
            if (const DProperty* ahead = members.SlotAt(next + 4)) TouchMember(ahead);
        }
        if (next + 2 < slots) {
            if (const DProperty* following = members.SlotAt(next + 2)) {
                if (const DataBase* value = following->ValueToken().get()) TouchValue(value);
            }
        }
    }

    static void PrefetchSlots(const DPropertyKeyedCollection& members)
    {
        const auto* slots = static_cast<const char*>(members.SlotMemory());
        const std::size_t bytes = static_cast<std::size_t>(members.SlotCount()) * DPropertyKeyedCollection::kSlotBytes;
        for (std::size_t at = 0; at < bytes && at < 512; at += 64) __builtin_prefetch(slots + at);
    }

    static void PrefetchStart(const DPropertyKeyedCollection& members)
    {
        const std::int32_t count = members.SlotCount();
        for (std::int32_t i = 0; i < 4 && i < count; ++i) {
            if (const DProperty* member = members.SlotAt(i)) TouchMember(member);
        }
        for (std::int32_t i = 0; i < 2 && i < count; ++i) {
            if (const DProperty* member = members.SlotAt(i)) {
                if (const DataBase* value = member->ValueToken().get()) TouchValue(value);
            }
        }
    }

    void WriteNode(const DataBase* node)
    {
        if (node == nullptr) {
            mWriter.WriteNull();
            return;
        }
        const DTokenType type = node->Type();
        switch (type) {
            case DTokenType::Object:
            case DTokenType::Array:
            case DTokenType::Constructor:
            case DTokenType::Property:
                break;
            default:
                node->WriteTo(mWriter);
                return;
        }
        if (mOpen.Contains(node)) {
            Debuger::LogErrorFormat("Record contains itself at depth {0}; written as null", mStack.size());
            mWriter.WriteNull();
            return;
        }
        const SArrayBody* body = nullptr;
        const CompactMembers* members = nullptr;
        if (type == DTokenType::Object) {
            const auto* object = static_cast<const LogicData*>(node);
            mWriter.WriteStartObject();
            members = object->Compact();
            if (members == nullptr) {
                PrefetchSlots(object->Members());
                PrefetchStart(object->Members());
            }
        } else if (type == DTokenType::Array) {
            mWriter.WriteStartArray();
            body = static_cast<const SArray*>(node)->CompactBody();
        } else if (type == DTokenType::Constructor)
            mWriter.WriteStartConstructor(static_cast<const DConstructor*>(node)->Name());
        else
            WriteName(*static_cast<const DProperty*>(node));
        mStack.push_back(Frame{node, type, 0, body, members});
        mOpen.Enter(node);
    }

    void Pop()
    {
        const bool nodeless = mStack.back().node == nullptr;
        mStack.pop_back();
        if (!nodeless) mOpen.Leave();
    }

    // A place's nested block of scalars alone (a point of a polygon) in one go, without a frame;
    // false, writing nothing, for any other place.
    bool WriteFlat(const CompactValue& place)
    {
        const SArrayBody* body = SArrayBody::Nested(place);
        if (body == nullptr) return false;
        const CompactValue* values = body->Values();
        for (std::uint32_t i = 0; i < body->count; ++i) {
            if (values[i].IsNode()) return false;
        }
        mWriter.WriteStartArray();
        for (std::uint32_t i = 0; i < body->count; ++i) values[i].WriteTo(mWriter);
        mWriter.WriteEndArray();
        return true;
    }

    // A block kept without a node, opened: a nested array or object.
    void OpenBlock(const CompactValue& place)
    {
        if (const SArrayBody* array = SArrayBody::Nested(place)) {
            mWriter.WriteStartArray();
            mStack.push_back(Frame{nullptr, DTokenType::Array, 0, array});
        } else {
            mWriter.WriteStartObject();
            mStack.push_back(Frame{nullptr, DTokenType::Object, 0, nullptr, CompactMembers::Nested(place)});
        }
    }

    // A compact body: its scalars and flat nested blocks in one go, up to a deeper block or a
    // kept node.
    void StepBody(Frame& frame)
    {
        const SArrayBody& body = *frame.body;
        const CompactValue* values = body.Values();
        auto at = static_cast<std::uint32_t>(frame.next);
        while (at < body.count) {
            const CompactValue& value = values[at];
            if (!value.IsNode()) {
                value.WriteTo(mWriter);
            } else if (!WriteFlat(value)) {
                break;
            }
            ++at;
        }
        frame.next = static_cast<std::int32_t>(at);
        if (at == body.count) {
            Pop();
            mWriter.WriteEndArray();
            return;
        }
        const CompactValue& value = values[at];
        ++frame.next;
        if (value.Block() != nullptr) {
            OpenBlock(value);  // frame is not used after this
            return;
        }
        WriteNode(static_cast<const SArray*>(frame.node)->KeptNode(value.NodeIndex()).get());
    }

    // An array's elements are read without a virtual call (no kind derives from SArray).
    static std::int32_t Count(const SArray& array) { return array.SArray::ChildCount(); }
    static const DataRef& At(const SArray& array, std::int32_t index) { return array.SArray::ChildAt(index); }
    static std::int32_t Count(const DContainer& container) { return container.ChildCount(); }
    static const DataRef& At(const DContainer& container, std::int32_t index) { return container.ChildAt(index); }

    template <class Container>
    void StepElements(Frame& frame, const Container& container)
    {
        const std::int32_t count = Count(container);
        while (frame.next < count && !At(container, frame.next)) ++frame.next;
        if (frame.next == count) {
            const DTokenType type = frame.type;
            Pop();
            if (type == DTokenType::Array)
                mWriter.WriteEndArray();
            else
                mWriter.WriteEndConstructor();
            return;
        }
        if (frame.next + 4 < count) {
            if (const DataBase* ahead = At(container, frame.next + 4).get()) TouchValue(ahead);
        }
        // An object two elements on: its member slots, its record line having come in.
        if (frame.next + 2 < count) {
            const DataBase* soon = At(container, frame.next + 2).get();
            if (soon != nullptr && soon->Type() == DTokenType::Object &&
                static_cast<const LogicData*>(soon)->Compact() == nullptr)
                PrefetchSlots(static_cast<const LogicData*>(soon)->Members());
        }
        WriteNode(At(container, frame.next++).get());  // may grow the stack: frame is not used after this
    }

    // A compact object's members: their names and plain values as their nodes would write them.
    void StepCompact(Frame& frame, const CompactMembers& members)
    {
        const auto count = static_cast<std::int32_t>(members.Count());
        if (frame.next == count) {
            Pop();
            mWriter.WriteEndObject();
            return;
        }
        const CompactMembers::Member& member = members.At(static_cast<std::uint32_t>(frame.next++));
        mWriter.WritePropertyName(member.name.View());
        if (!member.value.IsNode()) {
            member.value.WriteTo(mWriter);
        } else if (member.value.Block() != nullptr) {
            if (!WriteFlat(member.value)) OpenBlock(member.value);  // frame is not used after this
        } else {
            WriteNode(members.NodeOf(member));  // may grow the stack: frame is not used after this
        }
    }

    void Step()
    {
        Frame& frame = mStack.back();
        switch (frame.type) {
            case DTokenType::Object: {
                if (frame.members != nullptr) {
                    StepCompact(frame, *frame.members);
                    return;
                }
                const DPropertyKeyedCollection& members = static_cast<const LogicData*>(frame.node)->Members();
                const std::int32_t slots = members.SlotCount();
                while (frame.next < slots && members.SlotAt(frame.next) == nullptr) ++frame.next;
                if (frame.next == slots) {
                    Pop();
                    mWriter.WriteEndObject();
                    return;
                }
                const DProperty& member = *members.SlotAt(frame.next++);
                PrefetchMembers(members, frame.next);
                WriteName(member);
                WriteNode(member.ValueToken().get());  // may grow the stack: frame is not used after this
                return;
            }
            case DTokenType::Array:
                if (frame.body != nullptr)
                    StepBody(frame);
                else
                    StepElements(frame, *static_cast<const SArray*>(frame.node));
                return;
            case DTokenType::Constructor:
                StepElements(frame, *static_cast<const DContainer*>(frame.node));
                return;
            default: {
                // A member written on its own: its value, once.
                if (frame.next > 0) {
                    Pop();
                    return;
                }
                frame.next = 1;
                WriteNode(static_cast<const DProperty*>(frame.node)->ValueToken().get());
                return;
            }
        }
    }

    JsonWriter& mWriter;
    std::vector<Frame> mStack;
    OpenRecords mOpen;  // the nodes of mStack
};

}  // namespace

void RecordWriter::Write(const DataBase& record, JsonWriter& writer)
{
    TreeWriter(writer).Run(record);
}
