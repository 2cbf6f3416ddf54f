#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/AnyValue.h"
#include "runtime/events/EventDispatcher.h"

class LogicData;

namespace runtime::net {

// Reads packaged resources by path; the configuration registry loads its tables through Load.
// The rest of the class is inert.
class Loader : public runtime::events::EventDispatcher {
public:
    struct AtlasData {
        std::shared_ptr<LogicData> src;
        bool _setContext = false;
        std::shared_ptr<LogicData> meta;
        std::vector<std::string> toLoads;
        std::shared_ptr<LogicData> frames;
    };

    Loader() = default;
    std::string ClassName() const override { return "Loader"; }

    // The packaged text resource at path with every ".json" removed; none when there is none.
    static std::optional<std::string> Load(std::string_view path);
    // The engine's name for path: every ".json" removed.
    static std::string ResourcePath(std::string_view path);

    void setGroup(std::string_view /*url*/, std::string_view /*group*/) {}
    void _loadImage(std::string_view /*url*/) {}
    void onLoaded(const AnyValue& /*data*/) {}

    std::string _type;
    AtlasData _data;
    std::string _url;
};

}  // namespace runtime::net
