// AIActions: the handlers still to come answer FAILED with an error.
#include "opponent/AI/AIActions.h"

// Each handler in this group answers FAILED on its first tick and logs the problem under its own
// AIActionType, so the log tells which action a script asked for. The context and params stay
// unnamed because neither is read: a record of the wrong kind gets the same answer as a right one.
// The WAITING_ handlers differ here from the usual rule for waits, since they never answer RUNNING
// and a tree gets its result at once instead of being held.
BehaviourStatus AIActions::CHECK_SPECIAL_SITUATION_RECT_SCORE(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::CHECK_SPECIAL_SITUATION_RECT_SCORE, "not available");
}

BehaviourStatus AIActions::WAITING_SPECIAL_SITUATION_RECT_SCORE(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::WAITING_SPECIAL_SITUATION_RECT_SCORE, "not available");
}

BehaviourStatus AIActions::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::WAITING_FIRST_PLAYER_ENTER_SPECIAL_SITUATION_RECT, "not available");
}

BehaviourStatus AIActions::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::WAITING_FIRST_PLAYER_EXIT_SPECIAL_SITUATION_RECT, "not available");
}

BehaviourStatus AIActions::CHECK_AREA_IS_OCCUPIED(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::CHECK_AREA_IS_OCCUPIED, "not available");
}

BehaviourStatus AIActions::WAITING_UNTIL_AREA_IS_OCCUPIED(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::WAITING_UNTIL_AREA_IS_OCCUPIED, "not available");
}

BehaviourStatus AIActions::CHECK_AREA_TROOPS_COUNT_FOR_CAMP(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::CHECK_AREA_TROOPS_COUNT_FOR_CAMP, "not available");
}

BehaviourStatus AIActions::WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::WAITING_UNTIL_AREA_TROOPS_COUNT_FOR_CAMP, "not available");
}
