#include "record/RecordReader.h"

#include <vector>

#include "base/Format.h"
#include "record/CompactValue.h"
#include "record/DConstructor.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/JsonReader.h"
#include "record/LogicData.h"
#include "record/LogicDataCompact.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/SArray.h"
#include "record/SArrayBody.h"

namespace {

using Token = JsonReader::Token;

[[noreturn]] void ReaderError(const JsonReader& reader, const std::string& message)
{
    // No token at all: the text held nothing but white space, and there is no place to name.
    if (reader.LineNumber() == 0) {
        const std::string_view head = !message.empty() && message.back() == '.'
                                          ? std::string_view(message).substr(0, message.size() - 1)
                                          : message;
        throw RecordException(RecordException::Kind::Reader, Format("{0}: empty input.", head), 0, 0);
    }
    throw RecordException(RecordException::Kind::Reader,
                          Format("{0} Line {1}, position {2}.", message, reader.LineNumber(), reader.LinePosition()),
                          reader.LineNumber(), reader.LinePosition());
}

bool LoadsLineInfo(const JsonLoadSettings* settings)
{
    return settings == nullptr || settings->lineInfoHandling == JsonLoadSettings::LineInfoHandling::Load;
}

bool LoadsComments(const JsonLoadSettings* settings)
{
    return settings != nullptr && settings->commentHandling == JsonLoadSettings::CommentHandling::Load;
}

bool IgnoresComments(const JsonLoadSettings* settings)
{
    return settings != nullptr && settings->commentHandling == JsonLoadSettings::CommentHandling::Ignore;
}

bool ReadSkippingComments(JsonReader& reader)
{
    while (reader.Read()) {
        if (reader.TokenType() != Token::Comment) return true;
    }
    return false;
}

// Moves off comments to content; false when the text ends first.
bool MoveToContent(JsonReader& reader)
{
    if (reader.TokenType() != Token::Comment) return true;
    return ReadSkippingComments(reader);
}

bool IsStart(Token token)
{
    return token == Token::StartObject || token == Token::StartArray || token == Token::StartConstructor;
}
bool IsEnd(Token token)
{
    return token == Token::EndObject || token == Token::EndArray || token == Token::EndConstructor;
}

// Skips the value after a member name that is not kept.
void SkipValue(JsonReader& reader)
{
    if (!ReadSkippingComments(reader)) return;
    if (!IsStart(reader.TokenType())) return;
    const std::int32_t depth = reader.Depth();
    while (reader.Read()) {
        if (IsEnd(reader.TokenType()) && reader.Depth() == depth) return;
    }
}

template <class T>
void Stamp(T& record, const JsonReader& reader, bool lineInfo)
{
    if (lineInfo) record.SetLineInfo(reader.LineNumber(), reader.LinePosition());
}

DataRef MakeValue(const JsonReader& reader, bool lineInfo)
{
    CompactValue scalar;
    DataRef value =
        CompactValue::FromToken(reader, scalar) ? scalar.MakeNode() : DValue::CreateComment(std::string(reader.Text()));
    Stamp(*value, reader, lineInfo);
    return value;
}

// The members of the objects being read, in order of depth: an object's members lie above those
// of the object holding it, so each takes its own from the top when its text ends. Kept per thread
// and reused, so a parse copies each object's members once, into a block of their exact size.
struct ObjectScratch {
    std::vector<CompactMembers::Member> members;
    std::vector<DataRef> nodes;
    std::vector<CompactMembers::Places> places;
};
thread_local ObjectScratch tObjects;

template <class T>
void TruncateTo(std::vector<T>& items, std::size_t size)
{
    if (items.size() > size) items.erase(items.begin() + static_cast<std::ptrdiff_t>(size), items.end());
}

// Where an object's members start in the scratch; its text ending hands them to the object.
struct CompactMark {
    std::uint32_t members = 0;
    std::uint32_t nodes = 0;
    std::uint32_t places = 0;

    static CompactMark Here()
    {
        return CompactMark{static_cast<std::uint32_t>(tObjects.members.size()),
                           static_cast<std::uint32_t>(tObjects.nodes.size()),
                           static_cast<std::uint32_t>(tObjects.places.size())};
    }
    // Members a failed read leaves behind may own their arrays' blocks (taken ones hold none).
    void Drop() const
    {
        for (std::size_t i = members; i < tObjects.members.size(); ++i) {
            SArrayBody::DestroyNested(tObjects.members[i].value);
        }
        Truncate();
    }
    void Truncate() const
    {
        TruncateTo(tObjects.members, members);
        TruncateTo(tObjects.nodes, nodes);
        TruncateTo(tObjects.places, places);
    }
    // The members from here up as one block (none when there are none), taken off the scratch.
    CompactMembers* Take() const;
};

// A read that fails leaves the scratch as it found it.
class ScratchGuard {
public:
    ScratchGuard() : mStart(CompactMark::Here()) {}
    ~ScratchGuard() { mStart.Drop(); }
    ScratchGuard(const ScratchGuard&) = delete;
    ScratchGuard& operator=(const ScratchGuard&) = delete;

private:
    CompactMark mStart;
};

// The open compact arrays' elements, one entry per level, reused by the next array at that level
// so an array's body is copied once into its exact block. The levels are kept per thread, so their
// lists keep their room from one read to the next; a read inside another opens its own above.
struct ArrayLevel {
    std::vector<CompactValue> values;
    std::vector<DataRef> nodes;
};
struct ArrayLevels {
    std::vector<ArrayLevel> levels;
    std::size_t open = 0;
};
thread_local ArrayLevels tArrays;

class ArrayScratch {
public:
    using Level = ArrayLevel;
    ArrayScratch() : mBase(tArrays.open) {}
    ArrayScratch(const ArrayScratch&) = delete;
    ArrayScratch& operator=(const ArrayScratch&) = delete;
    // A failed read leaves nested blocks and nodes behind, which no value frees by itself.
    ~ArrayScratch()
    {
        while (tArrays.open > mBase) Close();
    }

    Level& Open()
    {
        if (tArrays.open == tArrays.levels.size()) tArrays.levels.emplace_back();
        return tArrays.levels[tArrays.open++];
    }
    Level& Top() { return tArrays.levels[tArrays.open - 1]; }
    // The innermost level's values in an exact block (none for an array without elements);
    // its nodes stay for the caller to take, then Close.
    SArrayBody* TakeBody()
    {
        Level& level = Top();
        // Nodes alone are kept as the eager reader keeps them: a body would only add a place each.
        const bool nodesAlone = level.values.size() == level.nodes.size();
        SArrayBody* body = level.values.empty() || nodesAlone ? nullptr : SArrayBody::Make(level.values);
        level.values.clear();
        return body;
    }
    void Close()
    {
        Level& level = tArrays.levels[--tArrays.open];
        for (const CompactValue& value : level.values) SArrayBody::DestroyNested(value);
        level.values.clear();
        level.nodes.clear();
        // The room of a rare huge list is not kept.
        if (level.values.capacity() > kKeptRoom) level.values = {};
        if (level.nodes.capacity() > kKeptRoom) level.nodes = {};
    }

private:
    static constexpr std::size_t kKeptRoom = std::size_t{1} << 16;
    std::size_t mBase;
};

}  // namespace

CompactMembers* CompactMark::Take() const
{
    CompactMembers* body = nullptr;
    if (tObjects.members.size() > members) {
        body = CompactMembers::Make(std::span<CompactMembers::Member>(tObjects.members).subspan(members),
                                    std::span<DataRef>(tObjects.nodes).subspan(nodes),
                                    std::span<const CompactMembers::Places>(tObjects.places).subspan(places));
    }
    Truncate();
    return body;
}

DataRef RecordReader::Parse(std::string_view json, const JsonLoadSettings* settings)
{
    JsonReader reader(json);
    DataRef result = ReadFrom(reader, settings);
    while (reader.Read()) {
    }
    return result;
}

DataRef RecordReader::ReadFrom(JsonReader& reader, const JsonLoadSettings* settings)
{
    if (reader.TokenType() == Token::None) {
        const bool read = IgnoresComments(settings) ? ReadSkippingComments(reader) : reader.Read();
        if (!read) ReaderError(reader, "Error reading DToken from JsonReader.");
    } else if (reader.TokenType() == Token::Comment && IgnoresComments(settings)) {
        if (!ReadSkippingComments(reader)) ReaderError(reader, "Error reading DToken from JsonReader.");
    }
    const bool lineInfo = LoadsLineInfo(settings);
    DataRef value;
    switch (reader.TokenType()) {
        case Token::StartObject:
            return LoadObject(reader, settings);
        case Token::StartArray:
            return LoadArray(reader, settings);
        case Token::StartConstructor:
            return LoadConstructor(reader, settings);
        case Token::PropertyName:
            return LoadProperty(reader, settings);
        case Token::Comment:
            value = DValue::CreateComment(std::string(reader.Text()));
            break;
        case Token::Integer:
            value = MakeRecord<DValue>(DTokenType::Integer, AnyValue(reader.Integer()));
            break;
        case Token::Float:
            value = MakeRecord<DValue>(DTokenType::Float, AnyValue(reader.Real()));
            break;
        case Token::String:
            value = MakeRecord<DValue>(DTokenType::String, AnyValue(reader.Text()));
            break;
        case Token::Boolean:
            value = MakeRecord<DValue>(DTokenType::Boolean, AnyValue(reader.Boolean()));
            break;
        case Token::Null:
            value = DValue::CreateNull();
            break;
        case Token::Undefined:
            value = DValue::CreateUndefined();
            break;
        default:
            ReaderError(reader, Format("Error reading DToken from JsonReader. Unexpected token: {0}",
                                       JsonReader::TokenName(reader.TokenType())));
    }
    Stamp(*value, reader, lineInfo);
    return value;
}

std::shared_ptr<LogicData> RecordReader::ParseObject(std::string_view json, const JsonLoadSettings* settings)
{
    JsonReader reader(json);
    std::shared_ptr<LogicData> record = LoadObject(reader, settings);
    while (reader.Read()) {
        if (reader.TokenType() != Token::Comment)
            ReaderError(reader, "Additional text found in JSON string after finishing deserializing object.");
    }
    return record;
}

std::shared_ptr<LogicData> RecordReader::LoadObject(JsonReader& reader, const JsonLoadSettings* settings)
{
    if (reader.TokenType() == Token::None && !reader.Read())
        ReaderError(reader, "Error reading DObject from JsonReader.");
    MoveToContent(reader);
    if (reader.TokenType() != Token::StartObject) {
        ReaderError(reader,
                    Format("Error reading DObject from JsonReader. Current JsonReader item is not an object: {0}",
                           JsonReader::TokenName(reader.TokenType())));
    }
    auto record = MakeRecord<LogicData>();
    Stamp(*record, reader, LoadsLineInfo(settings));
    ReadTokenFrom(*record, reader, settings);
    return record;
}

std::shared_ptr<SArray> RecordReader::ParseArray(std::string_view json, const JsonLoadSettings* settings)
{
    JsonReader reader(json);
    std::shared_ptr<SArray> record = LoadArray(reader, settings);
    while (reader.Read()) {
        if (reader.TokenType() != Token::Comment)
            ReaderError(reader, "Additional text found in JSON string after finishing deserializing object.");
    }
    return record;
}

std::shared_ptr<SArray> RecordReader::LoadArray(JsonReader& reader, const JsonLoadSettings* settings)
{
    if (reader.TokenType() == Token::None && !reader.Read())
        ReaderError(reader, "Error reading DArray from JsonReader.");
    MoveToContent(reader);
    if (reader.TokenType() != Token::StartArray) {
        ReaderError(reader, Format("Error reading DArray from JsonReader. Current JsonReader item is not an array: {0}",
                                   JsonReader::TokenName(reader.TokenType())));
    }
    auto record = MakeRecord<SArray>();
    Stamp(*record, reader, LoadsLineInfo(settings));
    ReadTokenFrom(*record, reader, settings);
    return record;
}

std::shared_ptr<DConstructor> RecordReader::LoadConstructor(JsonReader& reader, const JsonLoadSettings* settings)
{
    if (reader.TokenType() == Token::None && !reader.Read())
        ReaderError(reader, "Error reading DConstructor from JsonReader.");
    MoveToContent(reader);
    if (reader.TokenType() != Token::StartConstructor) {
        ReaderError(
            reader,
            Format("Error reading DConstructor from JsonReader. Current JsonReader item is not a constructor: {0}",
                   JsonReader::TokenName(reader.TokenType())));
    }
    auto record = MakeRecord<DConstructor>(std::string(reader.Text()));
    Stamp(*record, reader, LoadsLineInfo(settings));
    ReadTokenFrom(*record, reader, settings);
    return record;
}

std::shared_ptr<DProperty> RecordReader::LoadProperty(JsonReader& reader, const JsonLoadSettings* settings)
{
    if (reader.TokenType() == Token::None && !reader.Read())
        ReaderError(reader, "Error reading DProperty from JsonReader.");
    MoveToContent(reader);
    if (reader.TokenType() != Token::PropertyName) {
        ReaderError(reader,
                    Format("Error reading DProperty from JsonReader. Current JsonReader item is not a property: {0}",
                           JsonReader::TokenName(reader.TokenType())));
    }
    auto record = MakeRecord<DProperty>(reader.Text());
    Stamp(*record, reader, LoadsLineInfo(settings));
    ReadTokenFrom(*record, reader, settings);
    return record;
}

void RecordReader::ReadTokenFrom(DContainer& container, JsonReader& reader, const JsonLoadSettings* settings)
{
    const std::int32_t startDepth = reader.Depth();
    if (!reader.Read()) ReaderError(reader, Format("Error reading {0} from JsonReader.", container.ClassName()));
    ReadContentFrom(container, reader, settings);
    if (reader.Depth() > startDepth)
        ReaderError(reader, Format("Unexpected end of content while loading {0}.", container.ClassName()));
}

void RecordReader::ReadContentFrom(DContainer& container, JsonReader& reader, const JsonLoadSettings* settings)
{
    // A compact array's level may have no node yet: a nested array gets one only when it holds
    // a container (or is asked for one later).
    struct Level {
        DContainer* node;
        DTokenType type;
        bool compactArray = false;
        // An object keeping its members compact, where they start in the scratch, and whether its
        // last member still waits for its value.
        bool compactObject = false;
        bool awaiting = false;
        CompactMark start{};
    };
    const bool lineInfo = LoadsLineInfo(settings);
    const bool comments = LoadsComments(settings);
    const auto duplicates = settings != nullptr ? settings->duplicatePropertyNameHandling
                                                : JsonLoadSettings::DuplicatePropertyNameHandling::Replace;
    // Objects keep their members compact where a repeated name is simply replaced (found when the
    // object's text ends); a member or a constructor read on its own is made as it comes.
    const bool compactObjects = duplicates == JsonLoadSettings::DuplicatePropertyNameHandling::Replace &&
                                (container.Type() == DTokenType::Object || container.Type() == DTokenType::Array);
    const ScratchGuard objectScratch;
    auto& members = tObjects.members;
    auto& nodes = tObjects.nodes;
    auto& places = tObjects.places;
    // The value of a compact object's waiting member, and the place it was read at.
    auto compactValue = [&](Level& level) -> CompactValue& {
        level.awaiting = false;
        if (lineInfo) {
            places.back().valueLine = reader.LineNumber();
            places.back().valuePosition = reader.LinePosition();
        }
        return members.back().value;
    };
    // A node of a compact object: an entry of the object's node list, and the place naming it.
    auto nodePlace = [&](const Level& object, DataRef node) {
        const CompactValue place = CompactValue::NodeAt(static_cast<std::uint32_t>(nodes.size()) - object.start.nodes);
        nodes.push_back(std::move(node));
        return place;
    };
    auto compactNode = [&](Level& level, DataRef node) { compactValue(level) = nodePlace(level, std::move(node)); };
    auto objectLevel = [&](DContainer* node) {
        Level level{node, DTokenType::Object};
        level.compactObject = compactObjects;
        level.start = CompactMark::Here();
        return level;
    };

    std::vector<Level> outer;
    outer.reserve(16);
    // Without line information or kept comments, the arrays of an object or array record are
    // read compact; a member or constructor read on its own, and a constructor's content, are not.
    const bool compactArrays =
        !lineInfo && !comments && (container.Type() == DTokenType::Object || container.Type() == DTokenType::Array);
    ArrayScratch scratch;
    Level current =
        container.Type() == DTokenType::Object ? objectLevel(&container) : Level{&container, container.Type()};
    if (compactArrays && current.type == DTokenType::Array && container.ChildCount() == 0) {
        current.compactArray = true;
        scratch.Open();
    }
    // Whether a container opened now is kept as a block of the current level.
    auto inBlocks = [&]() { return compactArrays && (current.compactArray || current.compactObject); };
    // A node in a compact array: a place in its body and an entry of its node list.
    auto keep = [&](DContainer* array, DataRef child) {
        ArrayScratch::Level& level = scratch.Top();
        if (array != nullptr) array->LinkChild(*child);
        level.values.push_back(CompactValue::NodeAt(static_cast<std::uint32_t>(level.nodes.size())));
        level.nodes.push_back(std::move(child));
    };
    // Children are handed on by moving: each copy of a shared record is an atomic count step.
    auto enter = [&](std::shared_ptr<DContainer> child, DTokenType type) {
        DContainer* node = child.get();
        if (current.compactObject)
            compactNode(current, std::move(child));
        else if (current.compactArray)
            keep(current.node, std::move(child));
        else
            current.node->AppendParsed(std::move(child));
        outer.push_back(current);
        current = type == DTokenType::Object ? objectLevel(node) : Level{node, type};
    };
    // Values reach a compact object only after a member name.
    auto unnamed = [&]() {
        ReaderError(reader, Format("Can not add a value without a name to {0}.",
                                   current.node != nullptr ? current.node->ClassName() : "LogicData"));
    };
    // A container kept as a block, without a node, is entered: a compact object's waiting member
    // takes its block when its text ends.
    auto enterBlock = [&](Level level) {
        if (current.compactObject) {
            if (!current.awaiting) unnamed();
            compactValue(current) = CompactValue();
        }
        outer.push_back(current);
        current = level;
    };
    // A block kept without a node goes to its outer level: the waiting member's value, or the
    // next element of the array.
    auto keepBlock = [&](CompactValue block) {
        if (outer.back().compactObject)
            members.back().value = std::move(block);
        else
            scratch.Top().values.push_back(std::move(block));
    };
    // The end of a compact object: its members go to its node or, without one, as a block to
    // its outer level.
    auto finishObject = [&]() {
        CompactMembers* body = current.start.Take();
        if (current.node != nullptr) {
            static_cast<LogicData*>(current.node)->AdoptCompact(body);
            return;
        }
        keepBlock(
            CompactValue::NodeBlock(CompactValue::Shape::Object, body != nullptr ? body : CompactMembers::Empty()));
    };
    // The end of a compact array: its body goes to its node, or to its outer array or object as
    // a block or, when it holds nodes, as a new array node.
    auto finishArray = [&]() {
        SArrayBody* body = scratch.TakeBody();
        std::vector<DataRef>& arrayNodes = scratch.Top().nodes;
        if (current.node != nullptr) {
            static_cast<SArray*>(current.node)->AdoptBody(body, arrayNodes);
            scratch.Close();
            return;
        }
        const bool inObject = outer.back().compactObject;
        if (arrayNodes.empty()) {
            scratch.Close();
            keepBlock(
                CompactValue::NodeBlock(CompactValue::Shape::Array, body != nullptr ? body : SArrayBody::Empty()));
            return;
        }
        auto array = MakeRecord<SArray>();
        for (DataRef& node : arrayNodes) array->LinkChild(*node);
        array->AdoptBody(body, arrayNodes);
        scratch.Close();
        if (inObject) {
            members.back().value = nodePlace(outer.back(), std::move(array));
        } else {
            keep(outer.back().node, std::move(array));
        }
    };

    do {
        if (current.type == DTokenType::Property && static_cast<DProperty*>(current.node)->ValueToken()) {
            if (current.node == &container) return;
            current = outer.back();
            outer.pop_back();
        }
        switch (reader.TokenType()) {
            case Token::None:
                break;
            case Token::StartObject: {
                // Inside a compact container an object gets no node: its members become a block.
                if (inBlocks() && compactObjects) {
                    enterBlock(objectLevel(nullptr));
                    break;
                }
                auto child = MakeRecord<LogicData>();
                Stamp(*child, reader, lineInfo);
                enter(std::move(child), DTokenType::Object);
                break;
            }
            case Token::StartArray: {
                // An array inside a compact container gets a node only when it holds a container:
                // until then it is a block.
                if (inBlocks()) {
                    enterBlock(Level{nullptr, DTokenType::Array, true});
                    scratch.Open();
                    break;
                }
                auto child = MakeRecord<SArray>();
                Stamp(*child, reader, lineInfo);
                const bool inConstructor = current.type == DTokenType::Constructor;
                enter(std::move(child), DTokenType::Array);
                if (compactArrays && !inConstructor) {
                    current.compactArray = true;
                    scratch.Open();
                }
                break;
            }
            case Token::StartConstructor: {
                auto child = MakeRecord<DConstructor>(std::string(reader.Text()));
                Stamp(*child, reader, lineInfo);
                enter(std::move(child), DTokenType::Constructor);
                break;
            }
            case Token::PropertyName: {
                if (current.type != DTokenType::Object) {
                    ReaderError(reader, Format("Can not add a member to {0}.",
                                               current.node != nullptr ? current.node->ClassName() : "SArray"));
                }
                auto* object = static_cast<LogicData*>(current.node);
                const std::string_view name = reader.Text();
                if (current.compactObject) {
                    members.push_back(CompactMembers::Member{MemberName(name), CompactValue()});
                    if (lineInfo) places.push_back({reader.LineNumber(), reader.LinePosition(), 0, 0});
                    current.awaiting = true;
                    break;
                }
                DProperty* existing = object->Table().TryGetValue(name);
                if (existing != nullptr) {
                    if (duplicates == JsonLoadSettings::DuplicatePropertyNameHandling::Ignore) {
                        SkipValue(reader);
                        break;
                    }
                    if (duplicates == JsonLoadSettings::DuplicatePropertyNameHandling::Error) {
                        ReaderError(
                            reader,
                            Format("Property with the name '{0}' already exists in the current JSON object.", name));
                    }
                }
                auto member = MakeRecord<DProperty>(name);
                DProperty* node = member.get();
                Stamp(*member, reader, lineInfo);
                if (existing == nullptr) {
                    object->LinkChild(*member);
                    object->Table().ListAppendNew(std::move(member));
                } else {
                    // The last value read wins, in the first occurrence's place.
                    object->ReplaceItem(existing, std::move(member));
                }
                outer.push_back(current);
                current = Level{node, DTokenType::Property};
                break;
            }
            case Token::Comment:
                if (!comments || current.type == DTokenType::Object || current.type == DTokenType::Property) break;
                current.node->AppendParsed(MakeValue(reader, lineInfo));
                break;
            case Token::Integer:
            case Token::Float:
            case Token::String:
            case Token::Boolean:
            case Token::Null:
            case Token::Undefined:
            case Token::Date:
            case Token::Bytes: {
                if (current.compactObject) {
                    if (!current.awaiting) unnamed();
                    // Read straight into the member's place; a token that is no plain value becomes a node.
                    if (!CompactValue::FromToken(reader, compactValue(current)))
                        compactNode(current, MakeValue(reader, lineInfo));
                    break;
                }
                if (current.compactArray) {
                    CompactValue scalar;
                    if (CompactValue::FromToken(reader, scalar))
                        scratch.Top().values.push_back(std::move(scalar));
                    else
                        keep(current.node, MakeValue(reader, lineInfo));
                    break;
                }
                current.node->AppendParsed(MakeValue(reader, lineInfo));
                break;
            }
            case Token::EndObject:
            case Token::EndArray:
            case Token::EndConstructor:
                if (current.compactObject) finishObject();
                if (current.compactArray) finishArray();
                if (current.node == &container) return;
                current = outer.back();
                outer.pop_back();
                break;
            case Token::Raw:
                throw RecordException(RecordException::Kind::InvalidOperation,
                                      Format("The JsonReader should not be on a token of type {0}.",
                                             JsonReader::TokenName(reader.TokenType())));
        }
    } while (reader.Read());
}
