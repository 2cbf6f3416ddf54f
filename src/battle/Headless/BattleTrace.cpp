/*
 * Describes a battle as text by comparing snapshots. Each call of Capture collects the living
 * troops and commanders, compares them by id with the units kept in mUnits from the call before,
 * and appends a line for each difference. It then keeps the new snapshot for the next call, so
 * what happens between two calls shows only as its net effect.
 */
#include "battle/Headless/BattleTrace.h"

#include <memory>

#include "base/Format.h"
#include "battle/WarSystem/Interfaces/ITroopsManager.h"
#include "battle/WarSystem/Troops/Troop.h"
#include "battle/WarSystem/Troops/TroopsManager.h"
#include "battle/WarSystem/WarBase/WarBase.h"
#include "battle/WarSystem/WarBase/WarBaseManager.h"

namespace {

std::string CellText(WarUtils::WarPos pos)
{
    return Format("({0}, {1})", pos.Row, pos.Col);
}

}  // namespace

void BattleTrace::Capture(std::int64_t tick, std::vector<std::string>& lines)
{
    // The map finds a unit by id, while order keeps the sequence in which units were collected:
    // player troops, opponent troops, then commanders. Both kinds share the one map, so their ids
    // must not overlap.
    std::map<std::int32_t, Unit> now;
    std::vector<std::int32_t> order;
    const auto add = [&](std::int32_t id, Unit unit) {
        order.push_back(id);
        now.emplace(id, std::move(unit));
    };
    if (const std::shared_ptr<TroopsManager> troops = TroopsManager::Installed()) {
        for (const MFList<Troop*>* list : {&troops->InWarPlayerTroops(), &troops->InWarOpponentTroops()}) {
            for (int i = 0; i < list->size; ++i) {
                const Troop* troop = (*list)[i];
                // A dying troop is left out although it is still in the list, so it is reported as
                // gone from the moment it starts to die.
                if (troop == nullptr || troop->IsDying()) continue;
                add(troop->Id(), Unit{Format("troop {0} {1} {2}", troop->Id(), EnumName(troop->MTroopType()),
                                             troop->IsPlayer() ? "player" : "opponent"),
                                      troop->CurPos(), troop->DynamicAttr().Live, troop->HandledByStrategyId()});
            }
        }
    }
    const MFList<std::shared_ptr<WarBase>>& warBases = WarBaseManager::Instance()->WarBaseList();
    for (int i = 0; i < warBases.size; ++i) {
        const std::shared_ptr<WarBase>& warBase = warBases[i];
        if (!warBase || warBase->IsDying()) continue;
        // Commanders carry the constant -1, the value that stands for no formation, so they never
        // produce a formation line.
        add(warBase->Id(), Unit{Format("commander {0} {1} {2}", warBase->Id(), EnumName(warBase->MTroopType()),
                                       warBase->IsPlayer() ? "player" : "opponent"),
                                warBase->CurPos(), warBase->Live(), -1});
    }

    const std::string prefix = Format("tick {0}: ", tick);
    for (const std::int32_t id : order) {
        const Unit& unit = now.at(id);
        const auto before = mUnits.find(id);
        // Against an empty mUnits every unit counts as new. A new unit gets this one line and
        // skips the comparisons, having no earlier state.
        if (before == mUnits.end()) {
            lines.push_back(prefix + unit.name + " enters at " + CellText(unit.pos) + Format(", life {0}", unit.live));
            continue;
        }
        const Unit& old = before->second;
        if (old.pos != unit.pos)
            lines.push_back(prefix + unit.name + " moves " + CellText(old.pos) + " -> " + CellText(unit.pos));
        // The amount is printed without a sign: from 100 to 85 reads "loses 15 (life 100 -> 85)".
        if (old.live != unit.live) {
            lines.push_back(prefix + unit.name +
                            Format(" {0} {1} (life {2} -> {3})", unit.live < old.live ? "loses" : "gains",
                                   unit.live < old.live ? old.live - unit.live : unit.live - old.live, old.live,
                                   unit.live));
        }
        // A direct change from formation 3 to 5 gives only "joins formation 5"; leaving is
        // reported only when the new id is -1.
        if (old.strategyId != unit.strategyId) {
            lines.push_back(prefix + unit.name +
                            (unit.strategyId == -1 ? Format(" leaves formation {0}", old.strategyId)
                                                   : Format(" joins formation {0}", unit.strategyId)));
        }
    }
    // Units missing from the new snapshot are named with the position they had at the last
    // capture.
    for (const auto& [id, unit] : mUnits) {
        if (now.count(id) == 0) lines.push_back(prefix + unit.name + " is gone from " + CellText(unit.pos));
    }
    // Has to come last, since both loops above still need the old snapshot.
    mUnits = std::move(now);
}
