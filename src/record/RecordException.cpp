/*
 * Stores kind and reader position beside the message that std::runtime_error keeps.
 */
#include "record/RecordException.h"

RecordException::RecordException(Kind kind, const std::string& message, std::int32_t line, std::int32_t position)
    : std::runtime_error(message), mKind(kind), mLine(line), mPosition(position)
{
}
