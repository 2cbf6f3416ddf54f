/*
 * Checks the arguments against the declared parameter kinds, then runs the bound body.
 */
#include "record/runtime/Callback.h"

#include <stdexcept>

namespace runtime::utils {

AnyValue Callback::Invoke(std::span<const AnyValue> values) const
{
    if (!mBody) throw std::invalid_argument("no method");
    for (std::size_t i = 0; i < mParams.size() && i < values.size(); ++i) {
        const auto& kind = mParams[i].kind;
        // Kinds must match exactly, with no widening: an Int32 value for an Int64 parameter throws
        // before the body runs.
        if (kind && !values[i].IsNone() && values[i].GetKind() != *kind) {
            throw std::invalid_argument("Object of type '" + values[i].TypeName() + "' cannot be converted to type '" +
                                        mParams[i].typeName + "'.");
        }
    }
    return mBody(values);
}

}  // namespace runtime::utils
