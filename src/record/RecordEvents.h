#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "record/DataRef.h"

class DContainer;

// The change notifications of a container. Nothing in the game listens; they exist for tools and
// tests, and cost one null pointer per container until someone listens.
enum class ListChangedType : std::int32_t { Reset = 0, ItemAdded = 1, ItemDeleted = 2, ItemMoved = 3, ItemChanged = 4 };

struct ListChangedEventArgs {
    ListChangedType type;
    std::int32_t newIndex;
};

enum class CollectionChangedAction : std::int32_t { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };

struct CollectionChangedEventArgs {
    CollectionChangedAction action;
    DataRef newItem;
    DataRef oldItem;
    std::int32_t index;
};

using ListChangedHandler = std::function<void(const DContainer& sender, const ListChangedEventArgs& args)>;
using CollectionChangedHandler = std::function<void(const DContainer& sender, const CollectionChangedEventArgs& args)>;
// A listener may put the record to add into newObject.
using AddingNewHandler = std::function<void(const DContainer& sender, DataRef& newObject)>;
// The object record's property-changing and property-changed notifications: (record, member name).
using PropertyChangeHandler = std::function<void(const DContainer& sender, const std::string& name)>;

// Listener lists by id; removal by the id that adding gave.
template <class Handler>
class RecordListeners {
public:
    std::int32_t Add(Handler handler)
    {
        mEntries.emplace_back(++mLastId, std::move(handler));
        return mLastId;
    }
    void Remove(std::int32_t id)
    {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if (it->first == id) {
                mEntries.erase(it);
                return;
            }
        }
    }
    bool Empty() const { return mEntries.empty(); }
    // Calls every listener present at the start; one removed meanwhile still gets this call.
    template <class... Args>
    void Raise(Args&&... args) const
    {
        const std::vector<std::pair<std::int32_t, Handler>> entries = mEntries;
        for (const auto& entry : entries) entry.second(args...);
    }

private:
    std::vector<std::pair<std::int32_t, Handler>> mEntries;
    std::int32_t mLastId = 0;
};

struct ContainerEvents {
    RecordListeners<ListChangedHandler> listChanged;
    RecordListeners<CollectionChangedHandler> collectionChanged;
    RecordListeners<AddingNewHandler> addingNew;
    RecordListeners<PropertyChangeHandler> propertyChanging;
    RecordListeners<PropertyChangeHandler> propertyChanged;
    // A notification is being delivered: changes are refused meanwhile.
    bool busy = false;
};
