#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "record/AnyValue.h"
#include "record/DataRef.h"

class LogicData;

// One JSON request and its reply as the request layer keeps them and hands them to the reply
// callback. The layer keeps one per pending package and reuses it for the next request, so a
// callback takes what it needs during the call. A new one has every field unset.
struct MsgData {
    // The reply's (or push's) parameters.
    DataRef receiveData;
    // The request's parameters.
    DataRef sendData;
    NullableText receiveMethod;
    // The request's method (a YBMsg name), or the listened method of a listener.
    NullableText sendMethod;
    // The guide record sent along with the request.
    std::shared_ptr<LogicData> guideData;
    // Device clock (Date::getTime, ms) when the request went out and when its reply was taken.
    double sendTime = 0.0;
    double reTime = 0.0;
    // The caller's own values, handed back with the reply.
    std::optional<std::vector<AnyValue>> otherData;

    // Readies the record for the package's next request: drops the records and the caller's
    // values, so a reused package keeps no reply alive, and zeroes the times. The method names
    // stay until the next request sets them.
    void Reset()
    {
        otherData.reset();
        sendData.reset();
        guideData.reset();
        receiveData.reset();
        sendTime = 0.0;
        reTime = 0.0;
    }
};
