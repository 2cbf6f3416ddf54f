#pragma once

#include "record/AnyValue.h"
#include "record/runtime/Callback.h"

// The value of a method argument that a caller may have left out.
class ConvertTool {
public:
    ConvertTool() = delete;

    // value when present; otherwise the parameter's declared default; otherwise none.
    static AnyValue GetParam(const runtime::utils::CallbackParam& parameterInfo, const AnyValue& value = AnyValue())
    {
        if (!value.IsNone()) return value;
        return parameterInfo.defaultValue.value_or(AnyValue());
    }
};
