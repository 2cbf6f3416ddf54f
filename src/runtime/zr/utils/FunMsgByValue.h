#pragma once

#include <string>
#include <string_view>

#include "record/AnyValue.h"

namespace zr::utils {

// The typed placeholders of message texts, "{kind:i}", and the filling of one argument's.
class FunMsgByValue {
public:
    FunMsgByValue() = delete;

    static constexpr std::string_view MSG_HERO_STAR_COLOR = "hero_star_color:";
    static constexpr std::string_view MSG_HERO_STAR_COLOR_RIGHT = "hero_star_color_right:";
    static constexpr std::string_view MSG_SHOP_NAME = "shop_name:";
    static constexpr std::string_view MSG_CFG_NAME = "cfg_name:";
    static constexpr std::string_view MSG_PERCENT = "percent:";
    static constexpr std::string_view MSG_ESTATE = "estate:";
    static constexpr std::string_view MSG_EQUIP_LV = "equip_lv:";
    static constexpr std::string_view MSG_HERO_RARITY = "hero_rarity:";

    // str with the placeholders of argument i filled by v: the first kind present decides. The
    // kinds estate and hero_rarity make the whole text empty.
    static std::string msg_replace_func(const std::string& str, const AnyValue& i, const AnyValue& v);
};

}  // namespace zr::utils
