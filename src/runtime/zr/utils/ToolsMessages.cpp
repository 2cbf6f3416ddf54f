// Tools: message texts by id and their placeholders.
#include <charconv>

#include "base/Debuger.h"
#include "base/Format.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "runtime/zr/utils/FunMsgByValue.h"
#include "runtime/zr/utils/TimeHelper.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::utils {

namespace {

// For a float or double, to_chars without a precision gives the fewest digits that read back to
// the same value, whatever the locale, so 0.1f becomes "0.1". A failed conversion gives the empty
// text.
template <class T>
std::string Shortest(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

}  // namespace

std::string Tools::ValueText(const AnyValue& value)
{
    // Each number kind is printed at its own width. Widening a Float to double first would show
    // its rounding error, 0.1f then reading 0.10000000149011612.
    switch (value.GetKind()) {
        case AnyValue::Kind::Int16:
            return Shortest(value.AsInt16());
        case AnyValue::Kind::Int32:
            return Shortest(value.AsInt32());
        case AnyValue::Kind::Int64:
            return Shortest(value.AsInt64());
        case AnyValue::Kind::Float:
            return Shortest(value.AsFloat());
        case AnyValue::Kind::Double:
            return Shortest(value.AsDouble());
        default:
            return value.ToString();
    }
}

NullableText Tools::RecordText(const DataRef& record)
{
    if (IsNull(record)) return std::nullopt;
    return ValueText(record->Value());
}

std::string Tools::getMsgById(const NullableText& id, Args* args)
{
    return getMsgByIdIml(id, true, args);
}

std::string Tools::getMsgById(const NullableText& id, Args* args, bool showEmpty)
{
    return getMsgByIdIml(id, showEmpty, args);
}

std::string Tools::getMsgById(const DataRef& id, Args* args, bool showEmpty)
{
    if (IsNull(id)) {
        Debuger::LogError("id is null");
        return std::string();
    }
    // A numeric id is looked up by its text, so a record holding 1001 finds the key "1001".
    return getMsgByIdIml(RecordText(id), showEmpty, args);
}

std::string Tools::getMsgById(std::int32_t id, Args* args)
{
    return getMsgByIdIml(std::to_string(id), true, args);
}

std::string Tools::getMsgById2(const NullableText& id, Args* args)
{
    return getMsgByIdIml(id, false, args);
}

std::string Tools::getMsgById2(std::int32_t id, Args* args)
{
    return getMsgByIdIml(std::to_string(id), false, args);
}

std::string Tools::getMsgByIdIml(const NullableText& id, bool showEmpty, Args* args)
{
    if (!id || id->empty()) return std::string();
    // The fallback applies only to an absent id. An id stored with an empty text gives "" even
    // when showEmpty is false. With showEmpty false, the id itself becomes the text and goes
    // through replaceMsg like a stored one.
    const std::string text = getObjValue(&sMsgDic, *id, showEmpty ? std::string() : *id);
    if (text.empty()) return text;
    return replaceMsg(text, args);
}

std::string Tools::replaceMsg(const std::string& str, Args* args)
{
    // Times are converted before the arguments go in, so a configured time inside an argument's
    // text stays as it is.
    std::string text = TimeHelper::changeConfigTime(str);
    if (args == nullptr) return text;
    for (std::size_t i = 0; i < args->size(); ++i) {
        // This is a reference, so the caller's vector is changed: after the call it holds plain
        // values instead of records and nulls.
        AnyValue& value = (*args)[i];
        if (value.IsRecord()) value = value.AsRecord() ? value.AsRecord()->Value() : AnyValue();
        // Must follow the record step, since a null record has just been turned into an empty
        // AnyValue and is caught here.
        if (value.IsNone()) value = AnyValue(std::string());
        // Each pass works on the result of the one before, so the text put in for argument 0 is
        // also searched when argument 1 is filled.
        text = FunMsgByValue::msg_replace_func(text, AnyValue(static_cast<std::int32_t>(i)), value);
    }
    return text;
}

std::string Tools::getColorInfo(std::int32_t index)
{
    const DataRef table = cfg::ServerConfigSource::SystemSimple();
    const DataRef colors = table ? table->GetArray("color_info") : DataRef();
    NullableText id;
    // An index outside the array leaves id null, which ends as the empty text.
    if (MathUtil::IsArray(colors) && index >= 0 && index < colors->Count()) id = colors->GetString(index);
    return getMsgById(id.value_or(std::string()));
}

std::string Tools::getColorInfo(const NullableText& index)
{
    return getColorInfo(MathUtil::parseInt(index, 0, true));
}

std::string Tools::getTmpSprite(std::string_view src)
{
    return Format("<sprite name={0}>", std::string(src));
}

}  // namespace zr::utils
