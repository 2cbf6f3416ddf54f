/*
 * Formats the build's version constants and turns version texts into four integers that are
 * compared as one weighted number. The constructor parses its text at once; after a change to
 * verStr, ParseVerStr must run again before the numbers match it.
 */
#include "shell/VersionInfos.h"

#include <array>
#include <optional>
#include <string_view>

#include "base/DecimalText.h"
#include "base/Format.h"
#include "engine/core/Log.h"

namespace {

// The four parts as decimal integers, or none.
std::optional<std::array<int, 4>> SplitVersion(std::string_view text)
{
    std::array<int, 4> parts{};
    std::size_t index = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // The index test stops a fifth part from being written past the array. Empty parts come
        // from an empty text, a leading or trailing dot, or two dots in a row.
        if (index >= parts.size() || part.empty()) return std::nullopt;
        const std::optional<int> number = DecimalText::ParseInt(part);
        if (!number) return std::nullopt;
        parts[index] = *number;
        ++index;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Catches texts with too few parts: "1.2" ends the loop with index 2.
    if (index != parts.size()) return std::nullopt;
    return parts;
}

}  // namespace

std::string VersionInfos::VERSION_STR()
{
    return Format("{0}.{1}.{2}.{3}", GAME_VERSION, WAR_VERSION, ITEM_VERSION, CAMPAIGN_MAP_VERSION);
}

std::string VersionInfos::VERSION_STR_FOR_ANALYTICS()
{
    return Format("{0}_{1}_{2}_{3}", GAME_VERSION, WAR_VERSION, ITEM_VERSION, CAMPAIGN_MAP_VERSION);
}

VersionInfos::Version::Version(std::string text) : verStr(std::move(text))
{
    ParseVerStr();
}

void VersionInfos::Version::ParseVerStr()
{
    const std::optional<std::array<int, 4>> parts = SplitVersion(verStr);
    if (!parts) {
        engine::Log::Warning(Format("VersionInfos: the version text \"{0}\" is not four whole numbers; it reads as {1}",
                                    verStr.substr(0, 40), DEFAULT_GAME_VERSION_STR));
        // All four are reset, so parsing again after a bad text keeps no number from the earlier
        // one.
        GameVersion = WarVersion = ItemVersion = CampaignMapVersion = 0;
        return;
    }
    GameVersion = (*parts)[0];
    WarVersion = (*parts)[1];
    ItemVersion = (*parts)[2];
    CampaignMapVersion = (*parts)[3];
}

int VersionInfos::Version::VersionNum() const
{
    // Wraps like the 32-bit sum it is, for parts large enough to overflow.
    const auto sum = static_cast<long long>(CampaignMapVersion) + ItemVersion * 100LL + WarVersion * 10000LL +
                     GameVersion * 1000000LL;
    // The sum is made in 64 bits and only its low 32 bits are kept: 2148.0.0.0 sums to 2148000000
    // and comes out as -2146967296.
    return static_cast<int>(static_cast<unsigned long long>(sum) & 0xffffffffULL);
}

int VersionInfos::Version::CompareTo(const Version& anotherVersion) const
{
    const int mine = VersionNum();
    const int theirs = anotherVersion.VersionNum();
    // Compares instead of subtracting, because the difference of two such numbers may not fit an
    // int.
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}
