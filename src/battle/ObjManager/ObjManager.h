#pragma once

#include <array>
#include <memory>
#include <optional>

#include "base/MFList.h"
#include "battle/ObjManager/ObjType.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"

class IObjTemplates;

// Pools of ready-made scene objects, one per kind, filled when a battle is prepared and emptied when
// it ends, so that units, projectiles and effects appearing during play only move objects in and
// out of the pools. Idle objects are parked at OBJ_HIDE_POS and inactive (the parked mark); the
// last returned is lent first. Lent objects belong to the borrower until returned. The engine owns
// every object; the pools hold handles, so an object destroyed elsewhere is skipped.
//
// Kinds are preloaded once per battle: a second preload of a kind before ReleaseAllObjs is logged
// and ignored; borrowing a kind never preloaded is logged and answers null; returning to it is
// logged and only parks the object.
class ObjManager {
public:
    static constexpr int FIRST_ALLOCATE_SIZE_OBJ_EMPTY = 40;
    static constexpr int FIRST_ALLOCATE_SIZE_OBJ_RENDERER = 380;
    static constexpr int FIRST_ALLOCATE_SIZE_TROOP_OBJ = 300;
    static constexpr int FIRST_ALLOCATE_SIZE_WB_OBJ = 2;
    static constexpr int DEFAULT_ALLOCATE_SIZE = 8;
    static constexpr engine::Vector3 OBJ_HIDE_POS{-200.0f, 0.0f, 0.0f};
    static constexpr const char* PREFB_PATH_OBJ_RENDERER = "Prefabs/Objs/";

    using ObjList = MFList<engine::Ref<engine::GameObject>>;

    // Made on first use, with empty tables.
    static ObjManager& Instance();
    // Drops the instance without touching its objects (the battle scene owns them).
    static void ResetInstance();

    ObjManager() = default;

    // OBJ_EMPTY 40, OBJ_RENDERER 380, TROOP_OBJ 300 and WB_OBJ 2, in this order.
    void PreLoadAllObjs();
    // Loads the kind's template ("Prefabs/Objs/" + kind name) and makes size parked copies.
    void PreLoadObjs(ObjType objType, int size);
    // size times: a copy of the template, parked, appended to objs. Answers how many it made.
    int AllocateObjs(ObjList& objs, const engine::GameObject& objTemplate, int size);
    // Parks obj: OBJ_HIDE_POS and inactive.
    static void HideObj(engine::GameObject& obj);
    // The last idle object of the kind, active again and still where it was parked; 8 more are made
    // first when the kind has none left. Null when the kind was never preloaded or nothing can be made.
    engine::Ref<engine::GameObject> BorrowObj(ObjType objType);
    // Makes parked copies until the kind has `idle` objects waiting, with room on its stack for every
    // object it has made to come back. Nothing for a kind never preloaded.
    void Reserve(ObjType objType, int idle);
    // Parks obj and puts it back on the kind's stack; a null object, or one already idle, is ignored.
    void ReturnObj(ObjType objType, engine::GameObject* obj);
    // Destroys every idle object (last to first) and every template, then forgets all kinds.
    // Lent objects are left to the scene.
    void ReleaseAllObjs();

    bool IsPreloaded(ObjType objType) const;
    // Idle objects of the kind (0 for a kind not preloaded).
    int WaitingCount(ObjType objType) const;
    // The parked mark: an inactive object (lent objects are active).
    static bool IsParked(const engine::GameObject& obj) { return !obj.activeSelf(); }

private:
    struct Pool {
        engine::Ref<engine::GameObject> objTemplate;
        ObjList waitingObjs;
        // Objects made for the pool, lent or idle.
        int made = 0;
    };

    static constexpr std::size_t kKinds = EnumMemberCount<ObjType>();
    static std::optional<std::size_t> KindIndex(ObjType objType);

    std::array<std::optional<Pool>, kKinds> mPools{};
};
