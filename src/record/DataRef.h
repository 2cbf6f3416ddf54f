#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

class DataBase;

// Text that may be missing, as record texts and text defaults are: std::nullopt is "no text",
// which is not the same as the empty text.
using NullableText = std::optional<std::string>;

// A reference to a record: shared ownership of one DataBase (or none). Every record operation
// is reached through `->`. Testing the handle itself (`if (ref)`, `Same`) asks whether an object
// is there at all, an identity question; whether a record is null in the JSON sense (absent or the
// JSON null) is `MathUtil`-style and answered by `IsNull`.
class DataRef {
public:
    DataRef() noexcept = default;
    DataRef(std::nullptr_t) noexcept {}
    template <class T>
    requires std::is_convertible_v<T*, DataBase*> DataRef(std::shared_ptr<T> record)
    noexcept : mRecord(std::move(record)) {}

    DataBase* operator->() const noexcept { return mRecord.get(); }
    DataBase& operator*() const noexcept { return *mRecord; }
    DataBase* get() const noexcept { return mRecord.get(); }
    explicit operator bool() const noexcept { return mRecord != nullptr; }

    const std::shared_ptr<DataBase>& Shared() const noexcept { return mRecord; }
    // The record seen as a T, or none when it is not one.
    template <class T>
    std::shared_ptr<T> As() const
    {
        return std::dynamic_pointer_cast<T>(mRecord);
    }
    void reset() noexcept { mRecord.reset(); }

private:
    std::shared_ptr<DataBase> mRecord;
};

// Identity: both name the same object, or both name none.
inline bool Same(const DataRef& a, const DataRef& b) noexcept
{
    return a.get() == b.get();
}
inline bool Same(const DataRef& a, const DataBase* b) noexcept
{
    return a.get() == b;
}

// An absent record or one whose kind is the JSON null.
bool IsNull(const DataBase* record);
inline bool IsNull(const DataRef& record)
{
    return IsNull(record.get());
}
