#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace runtime::utils {

// Process-wide object ids and small conversions of the script runtime.
class Utils {
public:
    Utils() = delete;

    static constexpr double PI = 3.141592653589793;
    // 180 / pi and pi / 180, single precision, from pi narrowed to float.
    static constexpr float _pi = 180.0f / static_cast<float>(PI);
    static constexpr float _pi2 = static_cast<float>(PI) / 180.0f;

    // The next object id, from 1, never reused; Caller::TakeGID's counter, safe on parse worker
    // threads.
    static std::int64_t getGID();

    static float toRadian(float angle) { return angle * _pi2; }
    static float toAngle(float radian) { return radian * _pi; }

    // A null source becomes a new list; with a list given, the source's content is replaced by it.
    template <class T>
    static std::shared_ptr<std::vector<T>> copyArray(std::shared_ptr<std::vector<T>> source, const std::vector<T>* list)
    {
        if (!source) source = std::make_shared<std::vector<T>>();
        if (list != nullptr && list != source.get()) source->assign(list->begin(), list->end());
        return source;
    }

    static std::int32_t measureText(std::string_view /*text*/, std::string_view /*font*/) { return 15; }
};

}  // namespace runtime::utils
