#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "record/AnyValue.h"

namespace runtime::utils {

// One declared parameter of a callback: its type name for messages, the kind its value must have
// (none: any value) and an optional declared default.
struct CallbackParam {
    std::string typeName = "Object";
    std::optional<AnyValue::Kind> kind;
    std::optional<AnyValue> defaultValue;
};

// A method bound to an object (or a free function) with a declared parameter list. The body gets
// exactly one value per parameter; it reports a failure by throwing, which Handler::Call logs.
// Two callbacks are equal when they name the same method on the same object.
class Callback {
public:
    using Body = std::function<AnyValue(std::span<const AnyValue>)>;

    Callback() = default;
    Callback(std::string methodName, std::vector<CallbackParam> params, Body body, const void* target = nullptr)
        : mName(std::move(methodName)), mParams(std::move(params)), mBody(std::move(body)), mTarget(target)
    {
    }

    // A callback over C++ parameter types (bool, 16/32/64-bit ints, float, double, std::string,
    // NullableText, DataRef, or AnyValue for any value); defaults[i], when given, is parameter i's
    // declared default. A none argument reaches the function as the type's zero value.
    template <class... A, class F>
    static Callback Typed(std::string methodName, const void* target, F fn,
                          std::vector<std::optional<AnyValue>> defaults = {})
    {
        std::vector<CallbackParam> params{ParamOf<A>()...};
        for (std::size_t i = 0; i < params.size() && i < defaults.size(); ++i) params[i].defaultValue = defaults[i];
        Body body = [fn = std::move(fn)](std::span<const AnyValue> values) mutable -> AnyValue {
            return [&]<std::size_t... I>(std::index_sequence<I...>)->AnyValue
            {
                if constexpr (std::is_void_v<std::invoke_result_t<F&, A...>>) {
                    fn(FromAny<A>(values[I])...);
                    return AnyValue();
                } else {
                    return AnyValue(fn(FromAny<A>(values[I])...));
                }
            }
            (std::index_sequence_for<A...>{});
        };
        return Callback(std::move(methodName), std::move(params), std::move(body), target);
    }

    explicit operator bool() const { return static_cast<bool>(mBody); }
    const std::string& Name() const { return mName; }
    std::span<const CallbackParam> Params() const { return mParams; }
    const void* Target() const { return mTarget; }

    // The method's hash combined with the bound object's identity hash.
    std::int32_t GetHashCode() const
    {
        const auto method = static_cast<std::uint64_t>(std::hash<std::string>{}(mName));
        const auto target = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mTarget));
        const std::uint64_t mixed = method ^ (target >> 4) ^ (target << 17);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(mixed ^ (mixed >> 32)));
    }
    bool operator==(const Callback& other) const { return mName == other.mName && mTarget == other.mTarget; }

    // Checks each value against its parameter's kind (none always passes), then runs the body.
    // Throws std::invalid_argument on a mismatch; the body's own exceptions pass through.
    AnyValue Invoke(std::span<const AnyValue> values) const;

private:
    template <class T>
    static CallbackParam ParamOf()
    {
        using K = AnyValue::Kind;
        if constexpr (std::is_same_v<T, bool>)
            return {"Boolean", K::Bool, std::nullopt};
        else if constexpr (std::is_same_v<T, std::int16_t>)
            return {"Int16", K::Int16, std::nullopt};
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return {"Int32", K::Int32, std::nullopt};
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return {"Int64", K::Int64, std::nullopt};
        else if constexpr (std::is_same_v<T, float>)
            return {"Single", K::Float, std::nullopt};
        else if constexpr (std::is_same_v<T, double>)
            return {"Double", K::Double, std::nullopt};
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, NullableText>)
            return {"String", K::String, std::nullopt};
        else if constexpr (std::is_same_v<T, DataRef>)
            return {"DataBase", K::Record, std::nullopt};
        else {
            static_assert(std::is_same_v<T, AnyValue>, "unsupported callback parameter type");
            return {"Object", std::nullopt, std::nullopt};
        }
    }
    template <class T>
    static T FromAny(const AnyValue& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value.AsBool();
        else if constexpr (std::is_same_v<T, std::int16_t>)
            return value.AsInt16();
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return value.AsInt32();
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return value.AsInt64();
        else if constexpr (std::is_same_v<T, float>)
            return value.AsFloat();
        else if constexpr (std::is_same_v<T, double>)
            return value.AsDouble();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.AsString();
        else if constexpr (std::is_same_v<T, NullableText>)
            return value.IsString() ? NullableText(value.AsString()) : NullableText();
        else if constexpr (std::is_same_v<T, DataRef>)
            return value.AsRecord();
        else
            return value;
    }

    std::string mName;
    std::vector<CallbackParam> mParams;
    Body mBody;
    const void* mTarget = nullptr;
};

}  // namespace runtime::utils
