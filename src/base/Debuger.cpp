/*
 * Turns log calls into text and passes it to one process-wide sink, which is stderr until SetSink
 * replaces it. The public calls check Enable, add a running number when appendIndex is set, and
 * end in Write with a level. The Iml variants do the work behind Log and LogFormatArgs without
 * checking Enable themselves. The sink and the counter are shared by all callers.
 */
#include "base/Debuger.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

void WriteToStderr(LogLevel level, std::string_view text)
{
    const char* tag = level == LogLevel::Error ? "Error" : level == LogLevel::Warning ? "Warning" : "Info";
    // The length is passed along because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

// Shared so a sink that replaces itself while logging stays alive until its call returns.
std::shared_ptr<const Debuger::Sink>& CurrentSink()
{
    static std::shared_ptr<const Debuger::Sink> sink = std::make_shared<const Debuger::Sink>(&WriteToStderr);
    return sink;
}

}  // namespace

void Debuger::SetSink(Sink sink)
{
    // An empty sink brings back the stderr writer, so Write can call the stored sink without
    // testing it.
    CurrentSink() = std::make_shared<const Sink>(sink ? std::move(sink) : Sink(&WriteToStderr));
}

const Debuger::Sink& Debuger::GetSink()
{
    return *CurrentSink();
}

std::string Debuger::index()
{
    // Counted in unsigned arithmetic so a wrap past the largest value is defined.
    _index = static_cast<std::int32_t>(static_cast<std::uint32_t>(_index) + 1u);
    return std::to_string(_index) + "_";
}

void Debuger::ClearIndex()
{
    _index = 0;
}

void Debuger::Write(LogLevel level, std::string_view text)
{
    const std::shared_ptr<const Sink> sink = CurrentSink();
    (*sink)(level, text);
}

std::string Debuger::Prefixed(std::string_view text)
{
    if (!appendIndex) return std::string(text);
    return index() + std::string(text);
}

void Debuger::Log(const FormatArg& message, const FormatArg& color)
{
    if (!Enable) return;
    LogIml(message, color);
}

void Debuger::LogIml(const FormatArg& message, const FormatArg& color)
{
    // Tested before Prefixed, so a null message uses up no number.
    if (message.IsNull()) return;
    std::string text = Prefixed(ToString(message));
    // The number goes inside the colour tag: "hit" with colour "ff0000" and number 1 becomes
    // "<color=#ff0000>1_hit</color>".
    if (!color.IsNull()) text = Format("<color=#{0}>{1}</color>", color, text);
    Write(LogLevel::Info, text);
}

void Debuger::LogWarning(const FormatArg& message)
{
    if (!Enable || message.IsNull()) return;
    Write(LogLevel::Warning, Prefixed(ToString(message)));
}

void Debuger::LogError(const FormatArg& message)
{
    if (!Enable || message.IsNull()) return;
    Write(LogLevel::Error, Prefixed(ToString(message)));
}

void Debuger::LogFormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    if (!Enable) return;
    LogFormatImlArgs(format, args);
}

void Debuger::LogFormatImlArgs(std::string_view format, std::span<const FormatArg> args)
{
    // The prefix joins the format before the arguments are filled in; being digits and an
    // underscore, it adds no placeholder.
    Write(LogLevel::Info, Format(Prefixed(format), args));
}

void Debuger::LogWarningFormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    if (!Enable) return;
    Write(LogLevel::Warning, Format(Prefixed(format), args));
}

void Debuger::LogErrorFormatArgs(std::string_view format, std::span<const FormatArg> args)
{
    if (!Enable) return;
    Write(LogLevel::Error, Format(Prefixed(format), args));
}

void Debuger::LogExceptionArgs(std::string_view format, std::span<const FormatArg> args)
{
    if (!Enable) return;
    ThrowException(Format(format, args), false);
}

// Nothing is thrown despite the name: the text is logged as an error and the caller carries on.
void Debuger::ThrowException(std::string_view text, bool /*showException*/)
{
    if (!Enable) return;
    LogError(Prefixed(text));
}

void Debuger::ShowOverrideLose(const FormatArg& name, bool showException)
{
    const std::string text = ToString(name);
    const std::string message = text.empty() ? std::string("没重写") : Format("没重写:{0}", text);
    if (showException)
        ThrowException(message, false);
    else
        LogError(message);
}

void Debuger::ShowNote(std::string_view /*message*/) {}

void Debuger::logArgs(std::string_view str, std::span<const FormatArg> params)
{
    if (!Enable) return;
    std::string text(str);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // No comma goes between str and the first parameter, so "pos:" with "x" and "y" gives
        // "pos:x,y".
        if (i > 0) text += ',';
        text += ToString(params[i]);
    }
    Log(text);
}

void Debuger::table(std::string_view data)
{
    if (!Enable) return;
    Log(data);
}
