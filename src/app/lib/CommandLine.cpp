#include "app/lib/CommandLine.h"

#include <charconv>
#include <limits>

namespace {

// A whole number of 0 or more; otherwise why not.
std::optional<std::string> ParseFrames(std::string_view text, int& frames)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = !text.empty() && end == text.data() + text.size();
    if (whole && ec == std::errc::result_out_of_range) {
        return "takes 0 to " + std::to_string(std::numeric_limits<int>::max()) + "; '" + std::string(text) +
               "' is out of range";
    }
    if (ec != std::errc() || !whole || value < 0)
        return "needs a whole number of 0 or more, not '" + std::string(text) + "'";
    frames = value;
    return std::nullopt;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string_view>& args, std::string& error)
{
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        bool hasInlineValue = false;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        auto takeValue = [&](std::optional<std::string>* target, int* number) -> bool {
            if (!hasInlineValue) {
                if (i + 1 >= args.size()) {
                    error = "option '" + std::string(arg) + "' needs a value";
                    return false;
                }
                value = args[++i];
            }
            if (number != nullptr) {
                if (const auto problem = ParseFrames(value, *number)) {
                    error = "option '" + std::string(arg) + "' " + *problem;
                    return false;
                }
                return true;
            }
            *target = std::string(value);
            return true;
        };

        bool ok = true;
        if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--frames")
            ok = takeValue(nullptr, &options.frames);
        else if (arg == "--lang")
            ok = takeValue(&options.language, nullptr);
        else if (arg == "--assets")
            ok = takeValue(&options.assetsFolder, nullptr);
        else if (arg == "--data")
            ok = takeValue(&options.dataFolder, nullptr);
        else if (arg == "--log")
            ok = takeValue(&options.logFile, nullptr);
        else if (arg == "--demo")
            options.demo = true;
        else if (arg == "--screenshot")
            ok = takeValue(&options.screenshot, nullptr);
        else {
            error = "unknown option '" + std::string(args[i]) + "'";
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
        if (hasInlineValue && (arg == "--help" || arg == "-h" || arg == "--headless" || arg == "--demo")) {
            error = "option '" + std::string(arg) + "' takes no value";
            return std::nullopt;
        }
    }
    if (options.screenshot && !options.demo) {
        error = "option '--screenshot' needs '--demo'";
        return std::nullopt;
    }
    if (options.screenshot && options.screenshot->empty()) {
        error = "option '--screenshot' needs a file name";
        return std::nullopt;
    }
    return options;
}

std::string CommandLine::Usage()
{
    return "Usage: veldoran [options]\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window\n"
           "  --frames N        run N frames, then quit (default: until quit)\n"
           "  --lang LANG       display language: en, zh-CN or zh-TW (default: the system's)\n"
           "  --assets DIR      packaged assets folder\n"
           "  --data DIR        writable data folder (default: $XDG_DATA_HOME/veldoran)\n"
           "  --log FILE        also write the log to FILE\n"
           "  --demo            show the engine's demo scene (a 1280x720 window; off-screen with --headless)\n"
           "  --screenshot FILE with --demo: write the last frame to FILE as PNG, then quit\n"
           "  -h, --help        show this help and exit\n";
}
