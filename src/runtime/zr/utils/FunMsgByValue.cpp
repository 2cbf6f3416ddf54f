/*
 * Fills the placeholders of one argument in a message text. msg_replace_func turns the argument
 * index into text, looks for one typed placeholder after another and returns at the first that str
 * contains, so a call fills a single kind and a text with several arguments takes one call per
 * argument. Colours and message texts come from Tools, percent texts from StringUtil, and the star
 * base from the system_simple table.
 */
#include "runtime/zr/utils/FunMsgByValue.h"

#include <cstdint>

#include "base/Debuger.h"
#include "record/DataBase.h"
#include "record/MathUtil.h"
#include "runtime/maths/Math.h"
#include "runtime/zr/cfg/ServerConfigSource.h"
#include "runtime/zr/utils/StringUtil.h"
#include "runtime/zr/utils/Tools.h"

namespace zr::utils {

namespace {

// The search resumes behind the inserted text, so a value that itself contains the placeholder is
// not expanded again. from must not be empty; the callers here pass at least a pair of braces.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The colour of a star count: 6 stars to a colour step, from colour 2.
std::string StarColour(float stars)
{
    // 13 stars give floor(2.17) + 2 = colour 4. The sum is 64-bit so that adding 2 cannot
    // overflow, and a result beyond int32 is passed on as -1.
    const std::int64_t index = static_cast<std::int64_t>(runtime::maths::Math::floorToInt(stars / 6.0f)) + 2;
    return Tools::getColorInfo(index > INT32_MAX ? -1 : static_cast<std::int32_t>(index));
}

std::string Typed(std::string_view kind, const std::string& index)
{
    return "{" + std::string(kind) + index + "}";
}

std::int32_t StarBase()
{
    const DataRef table = cfg::ServerConfigSource::SystemSimple();
    return table ? table->GetInt("star_limit_init", 0) : 0;
}

}  // namespace

std::string FunMsgByValue::msg_replace_func(const std::string& str, const AnyValue& i, const AnyValue& v)
{
    const std::string index = Tools::ValueText(i);
    const auto has = [&](const std::string& placeholder) { return str.find(placeholder) != std::string::npos; };

    if (const std::string p = Typed(MSG_HERO_STAR_COLOR, index); has(p)) {
        return ReplaceAll(str, p, StarColour(MathUtil::parseFloat(v)));
    }
    if (const std::string p = Typed(MSG_PERCENT, index); has(p)) {
        return ReplaceAll(str, p, StringUtil::numberToPercent(MathUtil::parseFloat(v), 0, false, false));
    }
    if (has(Typed(MSG_ESTATE, index))) return std::string();
    if (const std::string p = Typed(MSG_HERO_STAR_COLOR_RIGHT, index); has(p)) {
        return ReplaceAll(str, p, StarColour(MathUtil::parseFloat(v) + static_cast<float>(StarBase())));
    }
    if (const std::string p = Typed(MSG_SHOP_NAME, index); has(p)) {
        const std::string target = Tools::ValueText(v);
        return ReplaceAll(str, p, "<u><link=" + target + ">" + Tools::getMsgById(target) + "</link></u>");
    }
    if (const std::string p = Typed(MSG_EQUIP_LV, index); has(p)) {
        return ReplaceAll(str, p, Tools::getColorInfo(MathUtil::parseInt(v)));
    }
    if (has(Typed(MSG_HERO_RARITY, index))) return std::string();
    const std::string plain = "{" + index + "}";
    if (!has(plain)) return str;
    if (v.IsString() && v.AsString().find("hero_box") != std::string::npos) {
        return ReplaceAll(str, plain, Tools::getMsgById(v.AsString()));
    }
    // Reached only for the plain placeholder: the typed kinds above have already returned,
    // whatever v holds.
    if (v.IsNone()) {
        Debuger::LogError("v is null");
        return str;
    }
    return ReplaceAll(str, plain, Tools::ValueText(v));
}

}  // namespace zr::utils
