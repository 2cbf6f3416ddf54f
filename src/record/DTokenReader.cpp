/*
 * Walks a record tree as a stream of tokens, one for each successful Read, using its own stack
 * instead of recursion. Emit sets the token for a node and, for a container, pushes a frame that
 * remembers the next child. Read resumes the top frame and pops it when its children run out.
 * Token, current node, value and depth change together and describe the present position, until
 * the end or Close leaves None.
 */
#include "record/DTokenReader.h"

#include "base/Debuger.h"
#include "record/DConstructor.h"
#include "record/DProperty.h"
#include "record/DataBase.h"
#include "record/LogicData.h"

using Token = JsonReader::Token;

DTokenReader::DTokenReader(DataRef root) : mRoot(std::move(root)) {}

std::unique_ptr<DTokenReader> DataBase::CreateReader() const
{
    // Passes a handle from Self(), so the reader holds the record by reference handle and not by
    // bare pointer.
    return std::make_unique<DTokenReader>(Self());
}

bool DTokenReader::Read()
{
    if (mDone) return false;
    if (!mStarted) {
        mStarted = true;
        // A missing root ends the walk at once, without a Null token.
        if (!mRoot) {
            mDone = true;
            Set(Token::None, DataRef(), AnyValue());
            return false;
        }
        Emit(mRoot);
        return true;
    }
    while (!mStack.empty()) {
        Frame& frame = mStack.back();
        // Copied out of the frame because pop_back destroys the frame while the node is still
        // needed for the end token.
        const DataRef node = frame.node;
        switch (node->Type()) {
            case DTokenType::Object: {
                const DPropertyKeyedCollection& members = static_cast<const LogicData*>(node.get())->Members();
                // Walks the table's slots, not the child list, so members held the fast way are
                // read too. Free slots are skipped.
                const std::int32_t slots = members.SlotCount();
                while (frame.next < slots && members.SlotAt(frame.next) == nullptr) ++frame.next;
                if (frame.next >= slots) {
                    mStack.pop_back();
                    // Measured after the pop, so an end token has the depth of its start token. An
                    // object with one integer member gives depths 0, 1, 1, 0 for start, name,
                    // integer and end.
                    mDepth = ContainerDepth();
                    Set(Token::EndObject, node, AnyValue());
                    return true;
                }
                // next is advanced before Emit runs, since Emit may push a frame and leave the
                // frame reference dangling.
                Emit(members.SlotRef(frame.next++));
                return true;
            }
            case DTokenType::Property: {
                if (frame.next > 0) {
                    mStack.pop_back();
                    // A member has no end token, so the same Read goes on with the object that
                    // holds it.
                    continue;
                }
                // Marks the value as taken before EmitValue can grow the stack.
                frame.next = 1;
                EmitValue(static_cast<const DProperty*>(node.get())->ValueToken());
                return true;
            }
            // Emit pushes four container types, so arrays and constructors are what is left here.
            default: {
                const auto* container = static_cast<const DContainer*>(node.get());
                if (frame.next >= container->ChildCount()) {
                    mStack.pop_back();
                    mDepth = ContainerDepth();
                    Set(node->Type() == DTokenType::Array ? Token::EndArray : Token::EndConstructor, node, AnyValue());
                    return true;
                }
                EmitValue(container->ChildAt(frame.next++));
                return true;
            }
        }
    }
    mDone = true;
    Set(Token::None, DataRef(), AnyValue());
    return false;
}

void DTokenReader::Close()
{
    // Drops the open frames; later calls to Read answer false.
    mStack.clear();
    mDone = true;
    Set(Token::None, DataRef(), AnyValue());
}

void DTokenReader::EmitValue(const DataRef& value)
{
    if (!value) {
        mDepth = ContainerDepth();
        // An empty slot reads as Null with no current node, unlike a JSON null record, which is
        // passed on as the node.
        Set(Token::Null, DataRef(), AnyValue());
        return;
    }
    Emit(value);
}

void DTokenReader::Emit(const DataRef& node)
{
    mDepth = ContainerDepth();
    const DTokenType type = node->Type();
    const bool container = type == DTokenType::Object || type == DTokenType::Array || type == DTokenType::Constructor ||
                           type == DTokenType::Property;
    if (container) {
        // Compares by identity with the open containers alone, so a record that appears twice side
        // by side is read twice, while one inside itself is cut off. The cut-off node is not
        // pushed and so gets no end token.
        for (const Frame& open : mStack) {
            if (Same(open.node, node.get())) {
                Debuger::LogErrorFormat("Record contains itself at depth {0}; read as null", mStack.size());
                Set(Token::Null, DataRef(), AnyValue());
                return;
            }
        }
        // Pushed after depth was measured, so a container's start token does not count the
        // container itself.
        mStack.push_back(Frame{node, 0});
    }
    switch (type) {
        case DTokenType::Object:
            Set(Token::StartObject, node, AnyValue());
            return;
        case DTokenType::Array:
            Set(Token::StartArray, node, AnyValue());
            return;
        case DTokenType::Constructor:
            Set(Token::StartConstructor, node, AnyValue(static_cast<const DConstructor*>(node.get())->Name()));
            return;
        case DTokenType::Property:
            Set(Token::PropertyName, node, AnyValue(static_cast<const DProperty*>(node.get())->Name()));
            return;
        case DTokenType::Comment:
            Set(Token::Comment, node, node->Value());
            return;
        case DTokenType::Integer:
            Set(Token::Integer, node, node->Value());
            return;
        case DTokenType::Float:
            Set(Token::Float, node, node->Value());
            return;
        case DTokenType::Boolean:
            Set(Token::Boolean, node, node->Value());
            return;
        case DTokenType::Null:
            Set(Token::Null, node, AnyValue());
            return;
        case DTokenType::Undefined:
            Set(Token::Undefined, node, AnyValue());
            return;
        case DTokenType::Date:
            Set(Token::Date, node, node->Value());
            return;
        case DTokenType::Raw:
            Set(Token::Raw, node, node->Value());
            return;
        case DTokenType::Bytes:
            Set(Token::Bytes, node, node->Value());
            return;
        // Types without a case of their own, text included, come out as String with their boxed
        // value.
        default:
            Set(Token::String, node, node->Value());
            return;
    }
}

void DTokenReader::Set(Token token, DataRef current, AnyValue value)
{
    mToken = token;
    mCurrent = std::move(current);
    mValue = std::move(value);
}

std::int32_t DTokenReader::ContainerDepth() const
{
    std::int32_t depth = 0;
    for (const Frame& frame : mStack) {
        // Member frames are left out, so a member's name and its value share one depth.
        if (frame.node->Type() != DTokenType::Property) ++depth;
    }
    return depth;
}
