/*
 * Turns resource paths into the engine's names and reads the text behind them.
 */
#include "runtime/net/Loader.h"

#include "engine/core/resources/Resources.h"

namespace runtime::net {

std::string Loader::ResourcePath(std::string_view path)
{
    std::string out(path);
    constexpr std::string_view kJson = ".json";
    // Erasing pulls the tail down to at, so the search resumes there.
    for (std::size_t at = out.find(kJson); at != std::string::npos; at = out.find(kJson, at))
        out.erase(at, kJson.size());
    return out;
}

std::optional<std::string> Loader::Load(std::string_view path)
{
    return engine::Resources::LoadText(ResourcePath(path));
}

}  // namespace runtime::net
