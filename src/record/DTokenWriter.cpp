#include "record/DTokenWriter.h"

#include "base/Format.h"
#include "record/DConstructor.h"
#include "record/DProperty.h"
#include "record/DValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/RecordKinds.h"
#include "record/SArray.h"

namespace {

[[noreturn]] void OutOfPlace(const std::string& message)
{
    throw RecordException(RecordException::Kind::InvalidOperation, message);
}

}  // namespace

DTokenWriter::DTokenWriter(std::shared_ptr<DContainer> container)
{
    if (!container)
        throw RecordException(RecordException::Kind::Argument, "Value cannot be null. (Parameter 'container')");
    mToken = container;
    mOpen.push_back(std::move(container));
}

void DTokenWriter::WriteStartObject()
{
    AddParent(MakeRecord<LogicData>());
}
void DTokenWriter::WriteStartArray()
{
    AddParent(MakeRecord<SArray>());
}
void DTokenWriter::WriteStartConstructor(std::string_view name)
{
    AddParent(MakeRecord<DConstructor>(std::string(name)));
}
void DTokenWriter::WriteEndObject()
{
    End(static_cast<std::int32_t>(DTokenType::Object));
}
void DTokenWriter::WriteEndArray()
{
    End(static_cast<std::int32_t>(DTokenType::Array));
}
void DTokenWriter::WriteEndConstructor()
{
    End(static_cast<std::int32_t>(DTokenType::Constructor));
}

void DTokenWriter::WritePropertyName(std::string_view name)
{
    if (mOpen.empty() || mOpen.back()->Type() != DTokenType::Object) {
        OutOfPlace(Format("Token PropertyName {0} can only be written inside an object.", std::string(name)));
    }
    auto member = MakeRecord<DProperty>(name);
    static_cast<DContainer&>(*mOpen.back()).Add(DataRef(member));
    mOpen.push_back(member);
    mCurrent = member;
}

void DTokenWriter::WriteNull()
{
    AddValue(DValue::CreateNull());
}
void DTokenWriter::WriteUndefined()
{
    AddValue(DValue::CreateUndefined());
}
void DTokenWriter::WriteValue(bool value)
{
    AddValue(DataBase::Parse(value));
}
void DTokenWriter::WriteValue(std::int32_t value)
{
    AddValue(DataBase::Parse(value));
}
void DTokenWriter::WriteValue(std::int64_t value)
{
    AddValue(DataBase::Parse(value));
}
void DTokenWriter::WriteValue(float value)
{
    AddValue(DataBase::Parse(value));
}
void DTokenWriter::WriteValue(double value)
{
    AddValue(DataBase::Parse(value));
}

void DTokenWriter::WriteValue(const NullableText& text)
{
    if (!text)
        WriteNull();
    else
        AddValue(DataBase::Parse(text));
}

void DTokenWriter::WriteValue(const AnyValue& value)
{
    if (value.IsRecord())
        WriteToken(value.AsRecord());
    else if (value.IsNone())
        WriteNull();
    else
        AddValue(DataBase::Parse(value));
}

void DTokenWriter::WriteToken(const DataRef& record)
{
    if (!record)
        WriteNull();
    else
        AddValue(record);
}

void DTokenWriter::WriteComment(const NullableText& text)
{
    if (mOpen.empty()) OutOfPlace("Token Comment can only be written inside a container.");
    // Objects and members skip comments, as the JSON reader does.
    static_cast<DContainer&>(*mOpen.back())
        .InsertItem(mOpen.back()->ChildCount(), DValue::CreateComment(text), false, true);
}

void DTokenWriter::WriteRaw(std::string_view json)
{
    AddValue(MakeRecord<DValue>(DTokenType::Raw, AnyValue(std::string(json))));
}

void DTokenWriter::Close()
{
    mOpen.clear();
    if (mToken) mRootDone = true;
}

void DTokenWriter::AddValue(const DataRef& value)
{
    if (mOpen.empty()) {
        if (mRootDone) OutOfPlace("Token Value cannot be written after the end of the document.");
        mToken = value;
        mCurrent = value;
        mRootDone = true;
        return;
    }
    DContainer& parent = *mOpen.back();
    static_cast<DContainer&>(parent).Add(value);
    mCurrent = parent.Last();
    if (parent.Type() == DTokenType::Property) mOpen.pop_back();
}

void DTokenWriter::AddParent(const std::shared_ptr<DContainer>& container)
{
    if (mOpen.empty()) {
        if (mRootDone)
            OutOfPlace(
                Format("Token Start{0} cannot be written after the end of the document.", container->ClassName()));
        mToken = container;
    } else {
        static_cast<DContainer&>(*mOpen.back()).Add(DataRef(container));
    }
    mOpen.push_back(container);
    mCurrent = container;
}

void DTokenWriter::End(std::int32_t type)
{
    const auto wanted = static_cast<DTokenType>(type);
    if (mOpen.empty() || mOpen.back()->Type() != wanted) {
        OutOfPlace(Format("Token End{0} has no matching start.", std::string(TokenTypeName(wanted))));
    }
    mOpen.pop_back();
    if (!mOpen.empty() && mOpen.back()->Type() == DTokenType::Property) mOpen.pop_back();
    if (mOpen.empty()) mRootDone = true;
}
