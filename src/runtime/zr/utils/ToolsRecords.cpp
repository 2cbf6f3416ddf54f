// Tools: records, numbers and materials.
#include <algorithm>
#include <cmath>

#include "base/Debuger.h"
#include "base/Format.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/MathUtil.h"
#include "record/runtime/DicToolText.h"
#include "runtime/maths/Math.h"
#include "runtime/utils/Date.h"
#include "runtime/zr/login/LoginSessionSource.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::utils {

namespace {

using runtime::maths::Math;

}  // namespace

// isMaterial accepts exactly these ids. "token" has pictures in the two icon maps below but is not
// listed here, so it does not count as a material.
const std::vector<std::string> Tools::material_type = {"merit", "gold",    "food",    "wood",  "iron",
                                                       "coin",  "voucher", "gold2",   "food2", "wood2",
                                                       "iron2", "coin2",   "voucher2"};
const std::vector<std::string> Tools::material_type_icon = {"merit", "gold", "food", "wood", "iron", "coin"};
const std::vector<std::string> Tools::material_type_icon2 = {"gold2", "food2", "wood2", "iron2", "coin2"};
const std::vector<std::string> Tools::material_pay_index = {"item", "merit", "gold", "food", "wood", "iron", "coin"};

// A member that exists but holds JSON null is returned as it is; v stands in only for a missing
// member or a record that is no object. The index overload below differs: there a null element
// gives v as well.
DataRef Tools::getObjValue(const DataRef& obj, std::string_view key, const DataRef& v)
{
    if (IsNull(obj) || !MathUtil::IsObject(obj) || !obj->hasOwnProperty(key)) return v;
    return obj->Item(key);
}

DataRef Tools::getObjValue(const DataRef& obj, std::int32_t key, const DataRef& v)
{
    if (IsNull(obj) || !MathUtil::IsArray(obj) || key < 0 || key >= obj->Count()) return v;
    const DataRef item = obj->Item(key);
    return IsNull(item) ? v : item;
}

// The parts are not escaped, so "a_b" with "c" and "a" with "b_c" give the same text. Numbers use
// their shortest form: 3 and 1.5f give "3_1.5".
std::string Tools::A_B(const AnyValue& a, const AnyValue& b)
{
    return ValueText(a) + "_" + ValueText(b);
}

std::string Tools::A_B_C(const AnyValue& a, const AnyValue& b, const AnyValue& c)
{
    return ValueText(a) + "_" + ValueText(b) + "_" + ValueText(c);
}

std::string Tools::join(const AnyValue& a, const AnyValue& b)
{
    return ValueText(a) + "," + ValueText(b);
}

std::string Tools::join(const AnyValue& a, const AnyValue& b, std::string_view sp2)
{
    return ValueText(a) + std::string(sp2) + ValueText(b);
}

std::string Tools::getMyLoginZoneID(const NullableText& zid)
{
    const auto login = login::LoginSessionSource::Current();
    std::string zone = zid.value_or(std::string());
    // Without a current login an empty zid stays empty, and the lookups below all fall through to
    // returning it.
    if (zone.empty() && login) zone = login->recommendServer();
    const DataRef record = login ? login->zone_login() : DataRef();
    if (IsNull(record) || !MathUtil::IsObject(record)) return zone;
    const DataRef member = record->hasOwnProperty(zone) ? record->Item(zone) : DataRef();
    if (IsNull(member) || !MathUtil::IsObject(member)) return zone;
    const NullableText merged = member->GetString("merge_zone");
    // Only a null "merge_zone" falls back to zone; a text that is present but empty is returned as
    // the merged id.
    return merged ? *merged : zone;
}

// Works byte by byte, which keeps UTF-8 text whole because no multi-byte character contains the
// byte 32. Tabs and line breaks stay, and null stays null rather than becoming "".
NullableText Tools::removeBlankStr(const NullableText& src)
{
    if (!src || src->empty()) return src;
    std::string out;
    for (const char c : *src) {
        if (c != ' ') out += c;
    }
    return out;
}

std::int32_t Tools::getDictLength(const DataRef& dict, bool isCheckMore)
{
    if (IsNull(dict)) return 0;
    // Arrays ignore isCheckMore: three elements give 3, while an object with three members gives 1
    // when the flag is set.
    if (MathUtil::IsArray(dict)) return dict->Count();
    if (!MathUtil::IsObject(dict)) return 0;
    const std::int32_t count = dict->Count();
    return isCheckMore ? (count > 0 ? 1 : 0) : count;
}

std::string Tools::numberFormat(float value, std::int32_t p, std::int32_t roundType, std::int32_t dotNum)
{
    // Beyond 20 decimals a float shows nothing more.
    p = std::clamp(p, 0, 20);
    dotNum = std::clamp(dotNum, 0, 20);
    // The size of one unit in the last allowed decimal: p = 2 gives 0.01. A positive roundType
    // then moves value up to a multiple of it (1.231 to 1.24), a negative one down (to 1.23), and
    // 0 leaves the rounding to toFixed.
    const float step = Math::pow(0.1f, static_cast<float>(p));
    if (roundType > 0)
        value = step * Math::ceil(value / step);
    else if (roundType < 0)
        value = step * Math::floor(value / step);
    std::int32_t decimals = p > 0 ? p : 0;
    // Looks for the shortest text that is still close enough. For 1.5 with p = 2 the limit is
    // 0.005: no decimals miss by 0.5, one decimal matches exactly, so the result is "1.5". If
    // nothing matches, all p decimals are kept.
    for (std::int32_t i = 0; i < p; ++i) {
        const float shown = MathUtil::parseFloat(NullableText(DicTool::toFixed(value, i)));
        if (std::fabs(value - shown) < step * 0.5f) {
            decimals = i;
            break;
        }
    }
    // dotNum is a minimum and may exceed p: 3 with p = 0 and dotNum = 2 gives "3.00".
    return DicTool::toFixed(value, std::max(decimals, dotNum));
}

std::string Tools::percentFormat(float value, std::int32_t p, bool addSign, std::int32_t roundType, std::int32_t dotNum)
{
    // p and dotNum count decimals of the percentage, not of value: 0.125 with p = 1 gives "12.5%".
    // With addSign, zero also gets a plus.
    const float percent = value * 100.0f;
    const std::string text = numberFormat(percent, p, roundType, dotNum) + "%";
    return addSign && percent >= 0.0f ? "+" + text : text;
}

std::string Tools::addSign(float value)
{
    const std::string text = ValueText(AnyValue(value));
    return value >= 0.0f ? "+" + text : text;
}

std::int32_t Tools::toCeil(float value)
{
    // Rounding to five decimals first keeps float noise from adding a whole unit: 3.000001 becomes
    // 3.00000 and gives 3, while 3.001 still gives 4.
    return Math::ceilToInt(MathUtil::parseFloat(NullableText(DicTool::toFixed(value, 5))));
}

std::string Tools::textSytle2(float num)
{
    // Smaller numbers, negative ones included, are shown in full. From 100000 on the number is cut
    // down to whole units, never rounded up: 129999 shows 12 followed by the text of
    // "msg_Tools_6".
    if (num < 100000.0f) return ValueText(AnyValue(num));
    if (num >= 1000000000.0f) {
        return ValueText(AnyValue(Math::floor(num / 100000000.0f))) + getMsgById(std::string("msg_Tools_7"));
    }
    return ValueText(AnyValue(Math::floor(num / 10000.0f))) + getMsgById(std::string("msg_Tools_6"));
}

float Tools::formatScale(std::string_view /*str*/, std::int32_t /*sm*/, float fixedValue, float oriScale)
{
    return MathUtil::Or(fixedValue, oriScale);
}

namespace {

// Shared by both getRandom overloads; excluded tells whether a value is barred. The bounds may
// come in either order, so 10 and 5 draw from 5 to 9. Equal bounds return at once, without asking
// excluded.
template <class Excluded>
std::int32_t Draw(std::int32_t a, std::int32_t b, Excluded excluded)
{
    if (a == b) return a;
    const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
    for (std::int32_t n = 0; n < Tools::kMaxRandomDraws; ++n) {
        // The span is taken in double because hi - lo can overflow an int32. With bounds 1 and 4,
        // a random value of 0.5 gives floor(0.5 * 3 + 1) = 2.
        const std::int32_t r = Math::floorToInt(Math::random() * static_cast<float>(static_cast<double>(hi) - lo) +
                                                static_cast<float>(lo));
        if (!excluded(r)) return r;
    }
    // Unlucky or impossible: the first free value, if any.
    for (std::int64_t r = lo; r < hi; ++r) {
        if (!excluded(static_cast<std::int32_t>(r))) return static_cast<std::int32_t>(r);
    }
    Debuger::LogErrorFormat("getRandom no value left:{0},{1}", lo, hi);
    return lo;
}

}  // namespace

std::int32_t Tools::getRandom(std::int32_t a, std::int32_t b, const std::vector<std::int32_t>* except)
{
    return Draw(a, b, [&](std::int32_t r) {
        return except != nullptr && std::find(except->begin(), except->end(), r) != except->end();
    });
}

std::int32_t Tools::getRandom(std::int32_t a, std::int32_t b, const DataRef& except)
{
    std::vector<std::int32_t> values;
    // Anything but an array excludes nothing, and elements that are not numbers are skipped.
    if (MathUtil::IsArray(except)) {
        for (std::int32_t i = 0; i < except->Count(); ++i) {
            const DataRef item = except->Item(i);
            if (MathUtil::IsNum(item)) values.push_back(MathUtil::parseInt(item->Value()));
        }
    }
    return getRandom(a, b, &values);
}

void Tools::testRandom(std::int32_t a, std::int32_t b)
{
    // Tallies 100000 draws under each value's text and logs the counts, as a look at how evenly
    // getRandom spreads. Values never drawn do not appear.
    auto counts = LogicData::CreateEmpty();
    for (std::int32_t i = 0; i < 100000; ++i) {
        const std::string key = std::to_string(getRandom(a, b));
        counts->SetInt(key, counts->GetInt(key, 0) + 1);
    }
    Debuger::log(counts->ToString(Formatting::None));
}

bool Tools::isMaterial(std::string_view id)
{
    return std::find(material_type.begin(), material_type.end(), id) != material_type.end();
}

std::string Tools::GetMaterial(std::string_view id)
{
    // Holds message ids, not texts, so a refilled sMsgDic takes effect on the next call. Ids
    // outside this map, "gold2" among them, give "".
    static const std::map<std::string, std::string, std::less<>> names = {
        {"gold", "190001"}, {"food", "190002"},  {"wood", "190003"},         {"iron", "190004"},
        {"coin", "190005"}, {"merit", "190006"}, {"voucher", "voucher_name"}};
    const auto found = names.find(id);
    return found != names.end() ? getMsgById(found->second) : std::string();
}

const std::map<std::string, std::string, std::less<>>& Tools::material_type_ui()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::map<std::string, std::string, std::less<>> icons = {
        {"merit", "img_icon_08.png"},     {"gold", "img_icon_04.png"},      {"gold2", "img_icon_04.png"},
        {"food", "img_icon_05.png"},      {"food2", "img_icon_05.png"},     {"wood", "img_icon_06.png"},
        {"wood2", "img_icon_06.png"},     {"iron", "img_icon_07.png"},      {"iron2", "img_icon_07.png"},
        {"coin", "img_icon_09.png"},      {"coin2", "img_icon_09.png"},     {"token", "img_icon_11.png"},
        {"voucher", "voucher_40x40.png"}, {"voucher2", "voucher_40x40.png"}};
    return icons;
}

const std::map<std::string, std::string, std::less<>>& Tools::material_type_ui_bg()
{
    // Has the same keys as material_type_ui; a new material needs an entry in both maps to have
    // both pictures.
    static const std::map<std::string, std::string, std::less<>> icons = {
        {"merit", "img_icon_08_big.png"},        {"gold", "img_icon_04_big.png"},
        {"gold2", "img_icon_04_big.png"},        {"food", "img_icon_05_big.png"},
        {"food2", "img_icon_05_big.png"},        {"wood", "img_icon_06_big.png"},
        {"wood2", "img_icon_06_big.png"},        {"iron", "img_icon_07_big.png"},
        {"iron2", "img_icon_07_big.png"},        {"coin", "img_icon_09_big.png"},
        {"coin2", "img_icon_09_big.png"},        {"token", "img_icon_11_big.png"},
        {"voucher", "img_icon_voucher_big.png"}, {"voucher2", "img_icon_voucher_big.png"}};
    return icons;
}

std::string Tools::getViewObj_id(std::string_view name)
{
    return "NodePool_ViewBase_" + std::string(name);
}

std::string Tools::getUniqueUrl(std::string_view url)
{
    // The parameter is joined with "&", so url must already carry a "?" part. The time value sets
    // calls apart; two calls that read the same time give the same address.
    return std::string(url) + "&ramdon=" + ValueText(AnyValue(runtime::utils::Date::getTime()));
}

}  // namespace zr::utils
