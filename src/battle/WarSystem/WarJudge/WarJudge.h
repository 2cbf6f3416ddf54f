#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/WarSystem/Interfaces/IWarBaseManager.h"
#include "battle/WarSystem/WarResultType.h"

// The victory rule of a NORMAL battle, and the base of the other kinds: the battle is over when a
// side has no commander left (both sides: a draw). Once per tick, at the end of the tick's work,
// UpdateWarProgress and then JudgeWar run; JudgeWar answers whether the battle is over and then
// holds the result in Result(). Main thread only.
class WarJudge {
public:
    // Colour codes of the widget kit's colour markup.
    static constexpr const char* COLOR_HEX_STR_BLACK_TEXT = "000000";
    static constexpr const char* COLOR_HEX_STR_RED_TEXT = "ff0000";

    // The battle's commanders manager, handed in by the controller; null judges a battle without
    // commanders (the null manager).
    explicit WarJudge(std::shared_ptr<IWarBaseManager> wbManager);
    WarJudge(const WarJudge&) = delete;
    WarJudge& operator=(const WarJudge&) = delete;
    virtual ~WarJudge() = default;

    // The battle's target, localised and with colour markup.
    virtual std::string GetTargetStr() const;
    virtual void UpdateWarProgress(std::int64_t tick);
    virtual bool JudgeWar(std::int64_t tick);

    // 0 .. 1.
    float WarProgress() const { return warProgress; }
    int WarValue() const { return warValue; }
    // NONE until JudgeWar has ended the battle.
    WarResultType Result() const { return warResultType; }

protected:
    // The commander rule shared by every kind: true, with the result set, when a side has no
    // commander left.
    bool JudgeByWarBases();
    void SetResult(WarResultType result) { warResultType = result; }

    std::shared_ptr<IWarBaseManager> wbManager;
    float warProgress = 0.0f;
    int warValue = 0;

private:
    WarResultType warResultType = WarResultType::NONE;
};
