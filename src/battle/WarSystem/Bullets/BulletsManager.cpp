/*
 * Runs a battle's projectiles from a pool. Kinds are registered with their shooters' colours
 * first; ApplyWarDatas then fills the pool, loads data for just those kinds and builds the
 * aiming-error table. CreateBullet moves a pooled object to the in-flight list, the tick and frame
 * updates drive it there, and DestroyBullets hands it back once its state is BULLET_END. Both
 * lists hold plain pointers into mAllBullets, so they have to be emptied before that vector is.
 */
#include "battle/WarSystem/Bullets/BulletsManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/MyRandom.h"
#include "battle/ObjManager/ObjManager.h"
#include "battle/Presentation/IWarMatManager.h"
#include "battle/WarSystem/DataReport.h"
#include "engine/core/Log.h"

namespace {

// A function-local static is built on first use, so no other static's start-up order matters.
// Instance and ResetInstance share this one pointer.
std::shared_ptr<BulletsManager>& InstanceSlot()
{
    static std::shared_ptr<BulletsManager> instance;
    return instance;
}

// Gives RelatedColorIds something that outlives the call to refer to when a kind was not
// registered.
const MFList<std::int32_t>& NoColorIds()
{
    static const MFList<std::int32_t> none;
    return none;
}

}  // namespace

std::shared_ptr<BulletsManager> BulletsManager::Instance()
{
    std::shared_ptr<BulletsManager>& slot = InstanceSlot();
    if (!slot) slot = std::make_shared<BulletsManager>();
    return slot;
}

// Only this slot lets go: whoever still holds the earlier pointer keeps that manager alive, while
// the next Instance call makes a fresh one.
void BulletsManager::ResetInstance()
{
    InstanceSlot().reset();
}

BulletsManager::BulletsManager() = default;

BulletsManager::~BulletsManager() = default;

// --- battle life ---

void BulletsManager::Reset()
{
    // Runs first because Dead needs living objects; mAllBullets, which destroys them, is cleared
    // last. The registered kinds and their colours survive a Reset, unlike a Clear.
    EndAllFiredBullets();
    mFiredBulletsList.Release();
    mBulletDataDict.clear();
    mBulletInstances.Release();
    mAllBullets.clear();
}

// Registering a kind again merges the colours: {1, 2} followed by {2, 3} leaves {1, 2, 3}. The
// kind enters mBulletTypeList only the first time, so later loops over that list meet it once.
void BulletsManager::RegisterBulletType(BulletType bulletType, const MFList<std::int32_t>& relatedColorIdList)
{
    auto found = mBulletTypeRefsColorIdDict.find(bulletType);
    if (found == mBulletTypeRefsColorIdDict.end()) {
        mBulletTypeList.Add(bulletType);
        MFList<std::int32_t> copy;
        for (int i = 0; i < relatedColorIdList.size; ++i) copy.Add(relatedColorIdList[i]);
        mBulletTypeRefsColorIdDict.emplace(bulletType, std::move(copy));
        return;
    }
    MFList<std::int32_t>& known = found->second;
    for (int i = 0; i < relatedColorIdList.size; ++i) {
        if (!known.Contains(relatedColorIdList[i])) known.Add(relatedColorIdList[i]);
    }
}

// Call it after the kinds are registered. A kind added later has no entry in the table, and
// CreateBullet returns false for it until the data is applied again.
void BulletsManager::ApplyWarDatas()
{
    PrepareBulletInstances();
    std::vector<BulletType> wanted;
    for (int i = 0; i < mBulletTypeList.size; ++i) wanted.push_back(mBulletTypeList[i]);
    DataReport report;
    BulletData::Table table = BulletData::Load(wanted, report);
    report.LogErrors();
    ResetBulletDatasAndPrefs(std::move(table));
    ResetBulletErrorList();
}

void BulletsManager::ApplyWarDatas(BulletData::Table table)
{
    PrepareBulletInstances();
    ResetBulletDatasAndPrefs(std::move(table));
    ResetBulletErrorList();
}

// Only the flights end; pool, kinds and kind table stay, so firing can go on straight away.
void BulletsManager::ClearAllBullets()
{
    EndAllFiredBullets();
}

void BulletsManager::Clear()
{
    mBulletTypeList.Release();
    mBulletTypeRefsColorIdDict.clear();
    EndAllFiredBullets();
    mBulletDataDict.clear();
    mBulletInstances.Release();
    mFiredBulletsList.Release();
    mAllBullets.clear();
}

void BulletsManager::PrepareBulletInstances()
{
    mBulletInstances.Allocate(FIRST_ALLOCATE_BULLET_INSTANCES_COUNT);
    mFiredBulletsList.Allocate(FIRST_ALLOCATE_BULLET_INSTANCES_COUNT);
    AllocateMoreBulletInstances(FIRST_ALLOCATE_BULLET_INSTANCES_COUNT);
}

void BulletsManager::AllocateMoreBulletInstances(int count)
{
    for (int i = 0; i < count; ++i) {
        mAllBullets.push_back(std::make_unique<Bullet>());
        mBulletInstances.Add(mAllBullets.back().get());
    }
}

void BulletsManager::ResetBulletDatasAndPrefs(BulletData::Table table)
{
    mBulletDataDict = std::move(table);
    // Walks the registered kinds rather than the table, so a table passed in with extra entries
    // registers no materials for them.
    for (int i = 0; i < mBulletTypeList.size; ++i) {
        const BulletType type = mBulletTypeList[i];
        if (mBulletDataDict.find(type) == mBulletDataDict.end()) {
            engine::Log::Error(Format("BulletsManager: projectile kind {0} has no entry in \"{1}\"; it never fires",
                                      EnumName(type), BULLET_DATA_PATH));
            continue;
        }
        // Each shooter's colour gets the flying material.
        const BulletData& data = mBulletDataDict.at(type);
        if (data.HaveFlyEffect) {
            // The lookup by [] inserts nothing here, since RegisterBulletType adds a kind to the
            // list and to the colour map together.
            IWarMatManager::Instance()->RegisterCurWarMatType(data.FlyMatType,
                                                              mBulletTypeRefsColorIdDict[type].ToArray());
        }
    }
}

void BulletsManager::ResetBulletErrorList()
{
    mBulletErrorList.Clear();
    mBulletErrorList.Add({{-1, 1}, {-1, 0}, {-1, -1}, {1, 1}, {1, 0}, {1, -1}, {0, 1}, {0, -1}});
    mBulletErrorList.Shuffle();
    // The zero offset goes in after the shuffle so that it sits at index 0, the index
    // GetBulletError uses for short shots and low draws. The eight neighbouring cells behind it
    // are in random order.
    mBulletErrorList.FastInsert(0, {0, 0});
}

// --- firing and flight ---

bool BulletsManager::CreateBullet(BulletType bulletType, int attack, int damage, int attackPeriod, int chongjili,
                                  int strikeLevel, WarUtils::WarPos sourcePos, engine::Vector3 sourceWorldPos,
                                  WarUtils::WarPos targetPos, int colorId, bool isPlayer)
{
    // Checked before anything is borrowed, so a refused shot takes neither an object nor a
    // projectile out of its pool.
    const BulletData* data = GetBulletData(bulletType);
    if (data == nullptr) {
        // Reported once when the table was read; a shot of that kind is simply not fired.
        return false;
    }
    // Stays empty when the kind has no fly effect, there is no object pool or the object is not
    // preloaded; the shot is fired all the same.
    engine::Ref<engine::GameObject> flyObj;
    ObjManager* pool = Context().objs;
    if (data->HaveFlyEffect && pool != nullptr && pool->IsPreloaded(data->BulletObjType)) {
        flyObj = pool->BorrowObj(data->BulletObjType);
    }
    Bullet* bullet = BorrowBulletInstance();
    Bullet::FireInfos infos;
    infos.attack = attack;
    infos.damage = damage;
    infos.attackPeriod = attackPeriod;
    infos.chongjili = chongjili;
    infos.strikeLevel = strikeLevel;
    infos.sourcePos = sourcePos;
    infos.sourceWorldPos = sourceWorldPos;
    infos.targetPos = targetPos;
    infos.colorId = colorId;
    infos.isPlayer = isPlayer;
    // A pooled projectile may have flown before, so it gets its new data before it joins the
    // in-flight list.
    bullet->ResetDatas(*data, infos, std::move(flyObj), *this);
    mFiredBulletsList.Add(bullet);
    return true;
}

WarUtils::WarPos BulletsManager::GetBulletError(int distance)
{
    // Drawn before the distance is looked at, so a short shot uses up one draw as well and the
    // random sequence advances equally for every distance.
    const int value = MyRandom::GetValue();
    int index = 0;
    if (distance >= 5) {
        // The farther shot strays sooner. A draw of 750 gives (750 - 200) / 100 = 5 here, but (750
        // - 520) / 60 = 3 at distance 3 or 4. Draws below 300 here, or below 580 there, give index
        // 0, a straight hit; under distance 3 the index is always 0.
        index = std::max(value - 200, 0) / 100;
    } else if (distance >= 3) {
        index = std::max(value - 520, 0) / 60;
    }
    if (mBulletErrorList.size <= 0) return {0, 0};
    index = std::clamp(index, 0, mBulletErrorList.size - 1);
    return mBulletErrorList[index];
}

void BulletsManager::UpdateBulletsFSM_PerTick(std::int64_t tick)
{
    // A landing may fire nothing new, but index access keeps the walk safe if it ever does.
    for (int i = 0; i < mFiredBulletsList.size; ++i) mFiredBulletsList[i]->Update_PerTick(tick);
}

void BulletsManager::DestroyBullets()
{
    // Goes backwards because removal changes the list: whatever fills the gap at i comes from the
    // part already visited, so no projectile is skipped.
    for (int i = mFiredBulletsList.size - 1; i >= 0; --i) {
        Bullet* bullet = mFiredBulletsList[i];
        if (bullet->CurState() != FSMState::BULLET_END) continue;
        bullet->Dead();
        mFiredBulletsList.FastRemoveAt(i);
        ReturnBulletInstance(bullet);
    }
}

void BulletsManager::UpdateBullets_PerFrame()
{
    for (int i = 0; i < mFiredBulletsList.size; ++i) mFiredBulletsList[i]->Update_PerFrame();
}

// --- state ---

const MFList<std::int32_t>& BulletsManager::RelatedColorIds(BulletType bulletType) const
{
    const auto found = mBulletTypeRefsColorIdDict.find(bulletType);
    return found != mBulletTypeRefsColorIdDict.end() ? found->second : NoColorIds();
}

// The pointer leads into the kind table and is good only until that table is replaced or cleared.
const BulletData* BulletsManager::GetBulletData(BulletType bulletType) const
{
    const auto found = mBulletDataDict.find(bulletType);
    return found != mBulletDataDict.end() ? &found->second : nullptr;
}

const Bullet* BulletsManager::FiredBullet(int index) const
{
    if (index < 0 || index >= mFiredBulletsList.size) return nullptr;
    return mFiredBulletsList[index];
}

// --- the pool ---

Bullet* BulletsManager::BorrowBulletInstance()
{
    if (mBulletInstances.size <= 0) AllocateMoreBulletInstances(DEFAULT_ALLOCATE_BULLETS);
    return mBulletInstances.Pop();
}

void BulletsManager::ReturnBulletInstance(Bullet* bullet)
{
    if (bullet != nullptr) mBulletInstances.Add(bullet);
}

// Ends flights whatever their state. The list is emptied after the loop, so no projectile is left
// both in flight and in the pool, where it could be borrowed a second time.
void BulletsManager::EndAllFiredBullets()
{
    for (int i = 0; i < mFiredBulletsList.size; ++i) {
        Bullet* bullet = mFiredBulletsList[i];
        bullet->Dead();
        ReturnBulletInstance(bullet);
    }
    mFiredBulletsList.Clear();
}
