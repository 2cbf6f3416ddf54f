// AIActions: the handlers still to come answer FAILED with an error.
#include "opponent/AI/AIActions.h"

BehaviourStatus AIActions::STRATEGY_MOP_UP_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::STRATEGY_MOP_UP_RECT, "not available");
}

BehaviourStatus AIActions::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::STRATEGY_MOP_UP_THE_MOST_DANGEROUS_SITUATION_RECT, "not available");
}

BehaviourStatus AIActions::STRATEGY_MOP_UP_THE_FIRST_PLAYER_SITUATION_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_SITUATION_RECT, "not available");
}

BehaviourStatus AIActions::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::STRATEGY_MOP_UP_THE_FIRST_PLAYER_RECT, "not available");
}

BehaviourStatus AIActions::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::STRATEGY_MOP_UP_ANOTHER_STRATEGY_RECT, "not available");
}

BehaviourStatus AIActions::CHECK_STRATEGY_RECT_IS_DANGEROUS(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::CHECK_STRATEGY_RECT_IS_DANGEROUS, "not available");
}

BehaviourStatus AIActions::WAITING_UNTIL_STRATEGY_RECT_IS_DANGEROUS(BehaviourRecord*, BehaviourRecord*)
{
    return Fail(AIActionType::WAITING_UNTIL_STRATEGY_RECT_IS_DANGEROUS, "not available");
}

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
