/*
 * Tests an attack pattern against the range formula and adds a problem to the report for each side
 * or cell that breaks it. Check first leaves quietly on a malformed shape, then measures the two
 * side lengths, then walks the cells and compares each with the band that Threshold gives for its
 * distance from the centre.
 */
#include "battle/WarSystem/AttackPatternRules.h"

#include <algorithm>
#include <cstdlib>

#include "base/Format.h"
#include "battle/WarSystem/Troops/TroopAttribute.h"

namespace {

using Json = nlohmann::ordered_json;

std::int64_t Threshold(std::int64_t range)
{
    return TroopAttribute::MAX_ATTACKABLE_PF_POINT - TroopAttribute::ATTACK_RANGE_PF_DIFF * range;
}

}  // namespace

void AttackPatternRules::Check(const Json& pattern, const Reach* longest, std::string_view file, DataReport& report)
{
    const std::string name(file);
    if (!pattern.is_object()) return;
    const auto rowsIt = pattern.find("rows");
    const auto colsIt = pattern.find("cols");
    const auto dataIt = pattern.find("data");
    if (rowsIt == pattern.end() || colsIt == pattern.end() || dataIt == pattern.end()) return;
    if (!rowsIt->is_number_integer() || !colsIt->is_number_integer() || !dataIt->is_array()) return;
    const std::int64_t rows = rowsIt->get<std::int64_t>();
    const std::int64_t cols = colsIt->get<std::int64_t>();

    const std::int64_t needed = longest != nullptr ? 2 * static_cast<std::int64_t>(longest->range) + 1 : 0;
    // A reach of 4 needs 2 * 4 + 1 = 9 cells, the centre and four on either side. Without a
    // longest reach the minimum is 0, which leaves just the odd-length rule for any real size.
    for (const auto& [key, size] : {std::pair<const char*, std::int64_t>{"rows", rows}, {"cols", cols}}) {
        if (size % 2 == 0) {
            report.Add(name, key, Format("must be odd, so that the pattern is centred on the unit, found {0}", size));
        }
        if (size < needed) {
            report.Add(name, key,
                       Format("must be at least {0} (2R + 1 for the longest reach R = {1}: {2}), found {3}", needed,
                              longest->range, longest->what, size));
        }
    }

    const std::int64_t centerRow = rows / 2;
    const std::int64_t centerCol = cols / 2;
    const Json& data = *dataIt;
    // Bounded by the declared and the actual size, so a data array or line shorter than promised
    // is not indexed past its end.
    for (std::int64_t r = 0; r < rows && r < static_cast<std::int64_t>(data.size()); ++r) {
        const Json& line = data[static_cast<std::size_t>(r)];
        if (!line.is_array()) continue;
        for (std::int64_t c = 0; c < cols && c < static_cast<std::int64_t>(line.size()); ++c) {
            const Json& cell = line[static_cast<std::size_t>(c)];
            if (!cell.is_number_integer()) continue;
            const std::int64_t value = cell.get<std::int64_t>();
            const std::string key = Format("data[{0}][{1}]", r, c);
            if (value <= 0) {
                report.Add(name, key,
                           Format("must be above 0 (a 0 or less stamps a weight that outweighs every entry), found {0}",
                                  value));
                continue;
            }
            const std::int64_t distance = std::max(std::llabs(r - centerRow), std::llabs(c - centerCol));
            const std::int64_t low = Threshold(distance);
            // Neighbouring bands meet without overlap: with the 500 and 20 of the class comment,
            // distance 2 takes 460 to 479 and distance 1 takes 480 to 499. The centre has no upper
            // limit because no smaller distance exists.
            if (value < low || (distance > 0 && value >= Threshold(distance - 1))) {
                const std::string upper = distance > 0 ? Format(" and below {0}", Threshold(distance - 1)) : "";
                report.Add(name, key,
                           Format("must be at least {0}{1} at distance {2} from the centre, so that exactly the units "
                                  "of range {2} and more reach it, found {3}",
                                  low, upper, distance, value));
            }
        }
    }
}
