#pragma once

// Runs one test in a time zone of the C library (TZ) and puts the old zone back.
#include <ctime>
#include <optional>
#include <string>

#include "support/ScopedEnvironment.h"

class ScopedZone {
public:
    explicit ScopedZone(const std::string& zone)
    {
        mEnvironment.emplace();
        mEnvironment->Set("TZ", zone);
        ::tzset();
    }
    ~ScopedZone()
    {
        mEnvironment.reset();
        ::tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<ScopedEnvironment> mEnvironment;
};
