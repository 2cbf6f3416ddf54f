#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/MFList.h"
#include "battle/WarSystem/Bullets/Bullet.h"
#include "battle/WarSystem/Bullets/BulletData.h"
#include "battle/WarSystem/Interfaces/IBulletsManager.h"

// The projectiles of a battle: the projectile kinds registered for it with their shooters'
// colours, the kind table read from "DB/Bullet/BulletDatas", the aiming-error table, the
// projectiles in flight and the pool of free projectiles.
//
// The manager owns every projectile object it ever made (for the whole run); the in-flight list
// and the pool only point at them, so a projectile is never lost: one that ends without landing
// (the battle ends) goes back to the pool like a landed one. The pool starts at 300 and grows by
// 10 when it runs dry; it never shrinks during a battle.
//
// Construction: `BulletsManager::Instance()` (created on first use; `ResetInstance` drops it),
// installed with `IBulletsManager::Install(BulletsManager::Instance())`. Main thread only.
class BulletsManager : public IBulletsManager {
public:
    static constexpr const char* BULLET_DATA_PATH = BulletData::BULLET_DATA_PATH;
    static constexpr int FIRST_ALLOCATE_BULLET_INSTANCES_COUNT = 300;
    static constexpr int DEFAULT_ALLOCATE_BULLETS = 10;
    static constexpr int BULLET_ERROR_COUNT = 9;

    static std::shared_ptr<BulletsManager> Instance();
    static void ResetInstance();

    BulletsManager();
    ~BulletsManager() override;
    BulletsManager(const BulletsManager&) = delete;
    BulletsManager& operator=(const BulletsManager&) = delete;

    // --- battle life ---
    // New empty in-flight list, kind table and pool (flying projectiles are dropped unlanded).
    void Reset() override;
    using IBulletsManager::RegisterBulletType;
    void RegisterBulletType(BulletType bulletType, const MFList<std::int32_t>& relatedColorIdList) override;
    // The pool, the kind table (from the data file), the aiming-error table, in this order.
    void ApplyWarDatas() override;
    // ApplyWarDatas with a kind table given in place of the file (tests, tools).
    void ApplyWarDatas(BulletData::Table table);
    void ClearAllBullets() override;
    void Clear() override;

    // --- firing and flight ---
    bool CreateBullet(BulletType bulletType, int attack, int damage, int attackPeriod, int chongjili, int strikeLevel,
                      WarUtils::WarPos sourcePos, engine::Vector3 sourceWorldPos, WarUtils::WarPos targetPos,
                      int colorId, bool isPlayer) override;
    // One aiming-error offset for a shot over distance cells (one draw of the battle stream).
    WarUtils::WarPos GetBulletError(int distance);
    void UpdateBulletsFSM_PerTick(std::int64_t tick) override;
    void DestroyBullets() override;
    void UpdateBullets_PerFrame() override;

    void WarUpdate_Update() override { UpdateBullets_PerFrame(); }
    void WarGoingToEnd_Update() override { UpdateBullets_PerFrame(); }
    void WarQuickTips_B_Update() override { UpdateBullets_PerFrame(); }
    void WarResult_Update() override { UpdateBullets_PerFrame(); }

    // --- state ---
    const MFList<WarUtils::WarPos>& BulletErrorList() const { return mBulletErrorList; }
    const MFList<BulletType>& BulletTypeList() const { return mBulletTypeList; }
    // The colour ids registered for the kind; empty when none.
    const MFList<std::int32_t>& RelatedColorIds(BulletType bulletType) const;
    const BulletData* GetBulletData(BulletType bulletType) const;
    int FiredBulletsCount() const { return mFiredBulletsList.size; }
    // The projectile at index of the in-flight list (tests); null outside it.
    const Bullet* FiredBullet(int index) const;
    int FreeBulletsCount() const { return mBulletInstances.size; }
    // Every projectile object made, free or flying.
    int TotalBulletsCount() const { return static_cast<int>(mAllBullets.size()); }

private:
    void PrepareBulletInstances();
    void AllocateMoreBulletInstances(int count);
    void ResetBulletDatasAndPrefs(BulletData::Table table);
    void ResetBulletErrorList();
    Bullet* BorrowBulletInstance();
    void ReturnBulletInstance(Bullet* bullet);
    // Every flying projectile ends and goes back to the pool.
    void EndAllFiredBullets();

    MFList<WarUtils::WarPos> mBulletErrorList;
    MFList<BulletType> mBulletTypeList;
    std::map<BulletType, MFList<std::int32_t>> mBulletTypeRefsColorIdDict;
    MFList<Bullet*> mFiredBulletsList;
    BulletData::Table mBulletDataDict;
    MFList<Bullet*> mBulletInstances;
    std::vector<std::unique_ptr<Bullet>> mAllBullets;
};
