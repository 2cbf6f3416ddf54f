#include "base/MyCoroutineManager.h"

#include <utility>

#include "base/BlockRecycler.h"

namespace {

struct Lists {
    MyCoroutineManager::CoroutineList coroutines;
    MyCoroutineManager::CoroutineList salvage;
};

Lists& State()
{
    static Lists lists;
    return lists;
}

// Clear alone would keep the routines alive in the stale slots.
void Empty(MyCoroutineManager::CoroutineList& list)
{
    while (list.size > 0) list.Pop();
    list.Clear();
}

}  // namespace

std::shared_ptr<MyCoroutine> MyCoroutineManager::StartCoroutine(Routine routine)
{
    if (!routine) return nullptr;
    // Recycled memory: a tick starts one routine and drops the last.
    auto coroutine = std::allocate_shared<MyCoroutine>(RecyclingAllocator<MyCoroutine>{}, std::move(routine));
    State().salvage.Add(coroutine);
    return coroutine;
}

void MyCoroutineManager::Update(float deltaTime)
{
    CoroutineList& coroutines = State().coroutines;
    for (int i = coroutines.size - 1; i >= 0; --i) {
        // A routine's step may reset the manager; the list may shrink under this loop.
        if (i >= coroutines.size) continue;
        const std::shared_ptr<MyCoroutine> coroutine = coroutines[i];
        if (!coroutine || coroutine->Update(deltaTime)) {
            if (i < coroutines.size && coroutines[i] == coroutine)
                coroutines.RemoveAt(i);
            else
                coroutines.Remove(coroutine);
        }
    }
    CoroutineList& salvage = State().salvage;
    for (int i = 0; i < salvage.size; ++i) coroutines.Add(salvage[i]);
    Empty(salvage);
}

void MyCoroutineManager::Reset()
{
    Empty(State().coroutines);
    Empty(State().salvage);
}

void MyCoroutineManager::ReleaseAllCoroutine()
{
    State().coroutines.Release();
    State().salvage.Release();
}

const MyCoroutineManager::CoroutineList& MyCoroutineManager::Coroutines()
{
    return State().coroutines;
}

const MyCoroutineManager::CoroutineList& MyCoroutineManager::SalvageCoroutines()
{
    return State().salvage;
}
