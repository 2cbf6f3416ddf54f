#pragma once

#include "record/JsonSettings.h"

// A read that keeps no line information: lists and nested objects are read compact, as blocks.
inline const JsonLoadSettings& WithoutLineInfo()
{
    static const JsonLoadSettings settings = [] {
        JsonLoadSettings bare;
        bare.lineInfoHandling = JsonLoadSettings::LineInfoHandling::Ignore;
        return bare;
    }();
    return settings;
}
