#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Format.h"
#include "base/LogLevel.h"

// The logging facade of the framework layers. It adds a master switch (`Enable`), an optional
// running index in front of each message ("1_", "2_", ...) and an optional colour wrap, then
// hands the text to a sink: stderr by default, the engine's log once it installs itself.
//
// Formatted forms take a format text with numbered placeholders (see Format.h); with
// `appendIndex` on, the index prefix goes in front of the format, so it is formatted with it.
class Debuger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Debuger() = default;

    // Developer logging of the configuration layer (skipped zone keys).
    static inline bool enableForTest = true;
    // Master switch: while false the gated operations write nothing.
    static inline bool Enable = true;
    static inline bool logNetwork = false;
    // While true every message is prefixed by the running index.
    static inline bool appendIndex = false;

    // A null sink restores the default one, which writes to stderr.
    static void SetSink(Sink sink);
    static const Sink& GetSink();

    static bool isDebug() { return Enable; }
    // Counts the running index up by one and returns it as "N_".
    static std::string index();
    static void ClearIndex();

    // A null message writes nothing; a colour (hex digits without '#', null for none) wraps the text.
    static void Log(const FormatArg& message, const FormatArg& color = nullptr);
    static void LogWarning(const FormatArg& message);
    static void LogError(const FormatArg& message);

    static void LogFormatArgs(std::string_view format, std::span<const FormatArg> args);
    static void LogWarningFormatArgs(std::string_view format, std::span<const FormatArg> args);
    static void LogErrorFormatArgs(std::string_view format, std::span<const FormatArg> args);
    static void LogExceptionArgs(std::string_view format, std::span<const FormatArg> args);
    static void LogFormatImlArgs(std::string_view format, std::span<const FormatArg> args);

    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void LogFormat(std::string_view format,
                                                                                      const A&... args)
    {
        Boxed(format, &Debuger::LogFormatArgs, args...);
    }
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void LogWarningFormat(std::string_view format,
                                                                                             const A&... args)
    {
        Boxed(format, &Debuger::LogWarningFormatArgs, args...);
    }
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void LogErrorFormat(std::string_view format,
                                                                                           const A&... args)
    {
        Boxed(format, &Debuger::LogErrorFormatArgs, args...);
    }
    // Formats the text and reports it through ThrowException.
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void LogException(std::string_view format,
                                                                                         const A&... args)
    {
        Boxed(format, &Debuger::LogExceptionArgs, args...);
    }

    // Throws nothing: prefixes the text and passes it to LogError, which may prefix it again.
    static void ThrowException(std::string_view text, bool showException = false);
    // The standard message for a base operation a derived class did not override; an empty or
    // null name gives the short form.
    static void ShowOverrideLose(const FormatArg& name = nullptr, bool showException = false);
    static void ShowNote(std::string_view message);

    // Log and LogFormat without the master switch.
    static void LogIml(const FormatArg& message, const FormatArg& color = nullptr);
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void LogFormatIml(std::string_view format,
                                                                                         const A&... args)
    {
        Boxed(format, &Debuger::LogFormatImlArgs, args...);
    }

    // Script-console aliases.
    // The params are joined with "," straight after str: log("a", 1, 2) writes "a1,2".
    static void logArgs(std::string_view str, std::span<const FormatArg> params);
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void log(std::string_view str,
                                                                                const A&... params)
    {
        Boxed(str, &Debuger::logArgs, params...);
    }
    // Information level, like log.
    template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&>&&...) static void warn(std::string_view str,
                                                                                 const A&... params)
    {
        Boxed(str, &Debuger::logArgs, params...);
    }
    static void error(std::string_view str) { LogError(str); }
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> &&
                                  ...)) static void error(std::string_view format, const A&... args)
    {
        LogErrorFormat(format, args...);
    }
    static void table(std::string_view data);
    // Error level.
    static void print(std::string_view str) { LogError(str); }
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> &&
                                  ...)) static void print(std::string_view format, const A&... args)
    {
        LogFormat(format, args...);
    }
    static void print_red(std::string_view str) { LogError(str); }
    template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> &&
                                  ...)) static void print_red(std::string_view format, const A&... args)
    {
        LogErrorFormat(format, args...);
    }
    // Plain information, no colour.
    static void print_green(std::string_view str) { Log(str); }
    static void warring(std::string_view str) { LogWarning(str); }

private:
    using ArgsOperation = void (*)(std::string_view, std::span<const FormatArg>);

    template <class... A>
    static void Boxed(std::string_view format, ArgsOperation operation, const A&... args)
    {
        if constexpr (sizeof...(A) == 0) {
            operation(format, {});
        } else {
            const FormatArg boxed[] = {FormatArg(args)...};
            operation(format, std::span<const FormatArg>(boxed));
        }
    }

    static void Write(LogLevel level, std::string_view text);
    static std::string Prefixed(std::string_view text);

    static inline std::int32_t _index = 0;
};
