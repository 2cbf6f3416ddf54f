/*
 * Holds what each terrain adds to unit attributes and to projectile attacks, and answers lookups
 * by terrain and type. Loading clears the old tables, reads the JSON into a separate set and takes
 * that over only if no problem was found, so the manager holds a complete table or an empty one.
 * The Find methods report a gap through their result, while the Get methods log it and return a
 * zero value so that callers can carry on. One shared instance is created on first use and can be
 * reset.
 */
#include "battle/TerrainAndEnv/EnvironmentManager.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "base/Format.h"
#include "battle/WarSystem/DataFile.h"
#include "battle/WarSystem/DataRecordReader.h"
#include "engine/core/Log.h"

namespace {

std::shared_ptr<EnvironmentManager>& InstanceSlot()
{
    // The slot is a local static, so it is built on first use and does not depend on the start-up
    // order of other globals.
    static std::shared_ptr<EnvironmentManager> instance;
    return instance;
}

// The member's name, or its number when it is none (a value cast from elsewhere).
template <class E>
std::string Named(E value)
{
    const std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

constexpr WarTerrainType kTerrainOrder[] = {WarTerrainType::NORMAL, WarTerrainType::FOREST, WarTerrainType::MOUNTAIN,
                                            WarTerrainType::RIVER};

// Gives value to the slot of every type the list names; a type named twice under one terrain is a
// problem and keeps its first value.
template <class Type, class Value, std::size_t N>
void FillSlots(const DataRecordReader& names, std::array<std::optional<Value>, N>& slots, const Value& value,
               WarTerrainType terrain)
{
    for (int n = 0; n < names.Size(); ++n) {
        const std::optional<Type> type = names.EnumElement<Type>(n);
        if (!type) continue;
        // The enum value is the array index, so every named member must be below N; a new member
        // needs the array to grow with it.
        std::optional<Value>& slot = slots[static_cast<std::size_t>(*type)];
        if (slot) {
            names.Element(n).ProblemHere(
                Format("names {0} a second time under {1}", EnumName(*type), EnumName(terrain)));
            continue;
        }
        slot = value;
    }
}

}  // namespace

EnvironmentManager& EnvironmentManager::Instance()
{
    // The reference keeps nothing alive: after ResetInstance it is valid only while someone still
    // holds the shared pointer.
    return *SharedInstance();
}

std::shared_ptr<EnvironmentManager> EnvironmentManager::SharedInstance()
{
    auto& instance = InstanceSlot();
    if (!instance) instance = std::make_shared<EnvironmentManager>();
    return instance;
}

void EnvironmentManager::ResetInstance()
{
    // Holders of the old shared pointer keep the old manager, and the next SharedInstance call
    // makes a new one with empty tables.
    InstanceSlot().reset();
}

EnvironmentManager::EnvironmentManager()
{
    for (WarTerrainType terrain : kTerrainOrder) mEnvTypeList.Add(terrain);
    // Each terrain starts with its own number as its UV index, so the terrain with value 2 gets 2.
    for (std::size_t i = 0; i < kTerrains; ++i) mEnvTerrainUVIndex[i] = static_cast<int>(i);
}

void EnvironmentManager::LoadDatas()
{
    // The result is dropped here; a failure shows in the log and in the tables staying empty.
    ResetEnvDatas();
}

bool EnvironmentManager::ResetEnvDatas()
{
    // Cleared before the file is touched, so a missing or broken file leaves empty tables and not
    // those of the previous load.
    ClearTables();
    DataReport report;
    bool missing = false;
    const std::optional<Json> table = DataFile::Load(ENVIRONMENT_DATA_PATH, report, &missing);
    // The terrain table is required, so its absence is added as a problem here and logged with the
    // others.
    if (missing) report.Add(ENVIRONMENT_DATA_PATH, "", "is missing; the terrain table is required");
    if (!table) {
        report.LogErrors();
        return false;
    }
    const bool loaded = ResetEnvDatasFromJson(*table, ENVIRONMENT_DATA_PATH, report);
    report.LogErrors();
    return loaded;
}

bool EnvironmentManager::ResetEnvDatasFromJson(const Json& table, std::string_view file, DataReport& report)
{
    ClearTables();
    // The tables are filled aside, on the heap, and copied over only on success. One bad rule
    // therefore rejects the whole file, unlike the sound, material and effects tables, which drop
    // just the bad entry.
    auto read = std::make_unique<Tables>();
    if (!ReadTables(table, file, report, *read)) return false;
    mTables = *read;
    mLoaded = true;
    return true;
}

void EnvironmentManager::CheckTable(const Json& table, std::string_view file, DataReport& report)
{
    // The scratch tables are thrown away, so a check leaves the loaded ones as they are and its
    // outcome is found in the report alone.
    auto scratch = std::make_unique<Tables>();
    ReadTables(table, file, report, *scratch);
}

bool EnvironmentManager::ReadTables(const Json& table, std::string_view file, DataReport& report, Tables& out)
{
    const int problemsBefore = report.Count();
    const DataRecordReader root(table, std::string(file), "", report);
    if (!root.RequireObject("an object with the members NORMAL, FOREST, MOUNTAIN and RIVER")) return false;
    // Unknown keys are looked for separately because the loop below asks only for the four known
    // names and would pass over a misspelt "FORREST" in silence, seeing just that FOREST is
    // absent.
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!ParseEnumName<WarTerrainType>(it.key())) {
            root.Problem(it.key(), "is not a terrain type; must be one of " + EnumNameList<WarTerrainType>());
        }
    }
    for (WarTerrainType terrain : kTerrainOrder) {
        const std::size_t t = static_cast<std::size_t>(terrain);
        const std::optional<DataRecordReader> member = root.Object(EnumName(terrain), true);
        // A bad terrain or rule is skipped and reading goes on, so one run gathers the problems of
        // the whole table; the count at the end still fails it.
        if (!member) continue;

        if (const std::optional<DataRecordReader> rules = member->Array("attrAdd_T", true)) {
            for (int r = 0; r < rules->Size(); ++r) {
                const DataRecordReader rule = rules->Element(r);
                if (!rule.RequireObject("an object with troopType and add")) continue;
                const std::optional<DataRecordReader> names = rule.Array("troopType", true);
                const std::optional<DataRecordReader> add = rule.Object("add", true);
                if (!names || !add) continue;
                // A fresh value for each rule keeps the additions of one rule out of the next.
                TroopAttribute attrAdd{};
                attrAdd.LoadDiffDatas(*add);
                // Every unit type the rule names gets its own copy of the same effect.
                FillSlots<TroopType>(*names, out.effects[t], EnvEffect(attrAdd), terrain);
            }
        }

        if (const std::optional<DataRecordReader> rules = member->Array("attrAdd_B", true)) {
            for (int r = 0; r < rules->Size(); ++r) {
                const DataRecordReader rule = rules->Element(r);
                if (!rule.RequireObject("an object with bulletType and add")) continue;
                const std::optional<DataRecordReader> names = rule.Array("bulletType", true);
                const std::optional<std::int32_t> add = rule.RequiredInt("add");
                if (!names || !add) continue;
                FillSlots<BulletType>(*names, out.attackAdds[t], *add, terrain);
            }
        }
    }
    // Compares with the count at entry, so problems the caller's report already held do not fail
    // this table.
    return report.Count() == problemsBefore;
}

void EnvironmentManager::ClearTables()
{
    mTables = Tables{};
    mLoaded = false;
    // The marks of gaps already logged go with the tables, so a gap that is still there after a
    // reload is logged once more.
    mReportedMissingEffects.reset();
    mReportedMissingAttackAdds.reset();
}

std::optional<std::size_t> EnvironmentManager::TerrainIndex(WarTerrainType terrain)
{
    // The value is compared as a signed 64-bit number, so a negative one cast into the enum is
    // refused and does not wrap to a huge index.
    const auto value = static_cast<std::int64_t>(terrain);
    if (value < 0 || value >= static_cast<std::int64_t>(kTerrains)) return std::nullopt;
    return static_cast<std::size_t>(value);
}

std::optional<std::size_t> EnvironmentManager::TroopIndex(TroopType troopType)
{
    const auto value = static_cast<std::int64_t>(troopType);
    if (value < 0 || value >= static_cast<std::int64_t>(kTroopTypes)) return std::nullopt;
    return static_cast<std::size_t>(value);
}

std::optional<std::size_t> EnvironmentManager::BulletIndex(BulletType bulletType)
{
    const auto value = static_cast<std::int64_t>(bulletType);
    if (value < 0 || value >= static_cast<std::int64_t>(kBulletTypes)) return std::nullopt;
    return static_cast<std::size_t>(value);
}

int EnvironmentManager::GetEnvTerrainUVIndex(WarTerrainType terrain) const
{
    const std::optional<std::size_t> t = TerrainIndex(terrain);
    if (!t) {
        engine::Log::Error(Format("EnvironmentManager: terrain {0} is not a terrain type", static_cast<int>(terrain)));
        // Index 0 stands in for an invalid terrain, so the caller still gets a usable number; the
        // error is logged on each such call.
        return 0;
    }
    return mEnvTerrainUVIndex[*t];
}

const EnvironmentManager::EnvEffect* EnvironmentManager::FindEnvEffect(WarTerrainType terrain,
                                                                       TroopType troopType) const
{
    const std::optional<std::size_t> t = TerrainIndex(terrain);
    const std::optional<std::size_t> u = TroopIndex(troopType);
    if (!t || !u) return nullptr;
    const auto& slot = mTables.effects[*t][*u];
    // The pointer leads into the tables, so it must not be kept across a reload, which empties the
    // slot.
    return slot ? &*slot : nullptr;
}

std::optional<std::int32_t> EnvironmentManager::FindEnvAttackAdd(WarTerrainType terrain, BulletType bulletType) const
{
    const std::optional<std::size_t> t = TerrainIndex(terrain);
    const std::optional<std::size_t> b = BulletIndex(bulletType);
    if (!t || !b) return std::nullopt;
    // An empty result means no rule named the type, which differs from a rule that adds 0.
    return mTables.attackAdds[*t][*b];
}

const EnvironmentManager::EnvEffect& EnvironmentManager::GetEnvEffect(WarTerrainType terrain, TroopType troopType) const
{
    if (const EnvEffect* effect = FindEnvEffect(terrain, troopType)) return *effect;
    const std::optional<std::size_t> t = TerrainIndex(terrain);
    const std::optional<std::size_t> u = TroopIndex(troopType);
    const bool known = t && u;
    // A known pair is logged only the first time, as its bit is then set: terrain 2 and unit type
    // 3 use bit 2 * kTroopTypes + 3. A pair with an invalid value has no bit, so it is logged on
    // every call, and the test for known must come first to keep the empty indexes from being
    // read.
    if (!known || !mReportedMissingEffects.test(*t * kTroopTypes + *u)) {
        if (known) mReportedMissingEffects.set(*t * kTroopTypes + *u);
        engine::Log::Error(Format("{0}: {1}.attrAdd_T: has no effect for the unit type {2}; none applied",
                                  ENVIRONMENT_DATA_PATH, Named(terrain), Named(troopType)));
    }
    // A member is returned because the result is a reference, which a local value would not
    // outlive.
    return mZeroEffect;
}

std::int32_t EnvironmentManager::GetEnvAttackAdd(WarTerrainType terrain, BulletType bulletType) const
{
    // A stored bonus of 0 returns here without an error; only a type with no entry goes on to the
    // log.
    if (const std::optional<std::int32_t> add = FindEnvAttackAdd(terrain, bulletType)) return *add;
    const std::optional<std::size_t> t = TerrainIndex(terrain);
    const std::optional<std::size_t> b = BulletIndex(bulletType);
    const bool known = t && b;
    // Works like the check in GetEnvEffect, but with its own marks and kBulletTypes as the row
    // width, so the two kinds of gap are logged independently.
    if (!known || !mReportedMissingAttackAdds.test(*t * kBulletTypes + *b)) {
        if (known) mReportedMissingAttackAdds.set(*t * kBulletTypes + *b);
        engine::Log::Error(Format("{0}: {1}.attrAdd_B: has no bonus for the projectile type {2}; 0 used",
                                  ENVIRONMENT_DATA_PATH, Named(terrain), Named(bulletType)));
    }
    return 0;
}
