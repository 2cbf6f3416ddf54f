/*
 * Keeps a millisecond clock and a set of exception codes that lasts between runs as a JSON text
 * file. Init has to run before AddException, which rewrites the whole file from the map and would
 * otherwise drop the stored codes.
 */
#include "runtime/utils/ProfilerRecorder.h"

#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/Debuger.h"
#include "engine/core/resources/JsonText.h"
#include "services/JsonUtil.h"

namespace runtime::utils {

namespace {

constexpr std::string_view kExceptionFile = "Cache/Exception";
constexpr std::string_view kSuffix = ".txt";

}  // namespace

double ProfilerRecorder::Reading()
{
    if (sSource) return sSource();
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double ProfilerRecorder::getTime()
{
    return Reading() - sGameStart;
}

void ProfilerRecorder::Init()
{
    sGameStart = Reading();
    const std::string text = JsonUtil::LoadTextFile(kExceptionFile, kSuffix);
    if (text.empty()) return;
    engine::JsonTextError error;
    const std::optional<nlohmann::json> parsed = engine::JsonText::Parse<nlohmann::json>(text, kExceptionFile, error);
    if (!parsed) {
        Debuger::LogErrorFormat("Invalid exception cache:{0}", error.ToString());
        return;
    }
    if (!parsed->is_object()) {
        Debuger::LogErrorFormat("Invalid exception cache:{0}", text);
        return;
    }
    std::map<std::int32_t, std::int32_t> codes;
    for (const auto& [key, value] : parsed->items()) {
        try {
            std::size_t used = 0;
            const int code = std::stoi(key, &used);
            // stoi stops at the first character that is no digit, so "12x" would pass as 12;
            // comparing the used length rejects it. One bad entry rejects the whole cache.
            if (used != key.size() || !value.is_number_integer()) throw std::invalid_argument(key);
            codes[code] = value.get<std::int32_t>();
        } catch (const std::exception&) {
            Debuger::LogErrorFormat("Invalid exception cache:{0}", text);
            return;
        }
    }
    // Replaced only once each entry has been read, so a bad file leaves the map as it was.
    cached_exception = std::move(codes);
}

bool ProfilerRecorder::AddException(std::int32_t code)
{
    if (cached_exception.contains(code)) return false;
    cached_exception.emplace(code, 1);
    nlohmann::json out = nlohmann::json::object();
    // JSON keys are text, so the codes become strings here and Init turns them back.
    for (const auto& [key, value] : cached_exception) out[std::to_string(key)] = value;
    JsonUtil::SaveTextFile(kExceptionFile, out.dump(), kSuffix);
    return true;
}

}  // namespace runtime::utils
