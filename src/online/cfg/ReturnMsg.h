#pragma once

#include <array>
#include <string_view>

namespace zr::cfg {

// The message keys of "return_msg" as constants (ReturnMsgKeys.def). A text is looked up by key
// through zr::utils::Tools::getMsgById2, which InitMsgIml fills from the table.
class ReturnMsg {
public:
    ReturnMsg() = delete;

#define RETURN_MSG(constant, key) static constexpr std::string_view constant = key;
#include "online/cfg/ReturnMsgKeys.def"
#undef RETURN_MSG

    static constexpr std::array kAll = {
#define RETURN_MSG(constant, key) std::string_view(key),
#include "online/cfg/ReturnMsgKeys.def"
#undef RETURN_MSG
    };
};

}  // namespace zr::cfg
