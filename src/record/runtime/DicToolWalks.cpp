/*
 * Runs a described method on an object and turns any exception into one logged line and an empty
 * value, so the caller cannot tell a failed call from one that returned none.
 */
#include "record/runtime/DicToolWalks.h"

#include <exception>

namespace DicTool {

AnyValue apply(const MethodDescription& method, const std::shared_ptr<Caller>& caller, std::span<const AnyValue> args)
{
    std::string error;
    try {
        // Thrown inside the try so that a missing callable is logged like a failing one.
        if (!method.invoke) throw std::invalid_argument("no method");
        return method.invoke(caller, args);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    std::string types;
    for (std::size_t i = 0; i < method.parameterTypes.size(); ++i) {
        if (i > 0) types += ",";
        types += method.parameterTypes[i];
    }
    const std::string signature = method.name + "(" + types + ")";
    Debuger::LogErrorFormat("caller:{0} method:{1}  send param:{2}  exp:{3} ",
                            caller ? caller->ClassName() : std::string(), signature,
                            runtime::utils::Handler::GetParamInfo(args), error);
    return {};
}

}  // namespace DicTool
