/*
 * Drives WarParticleManager with small tables written by the set-up and follows effects from
 * creation until their object is returned or destroyed. A created effect first waits, joins the
 * live list at the next update and is advanced from the update after that, which is why many tests
 * call Frame twice before they look at a result. Tests hold effects by integer handle and look
 * them up with Find, which gives null once the effect has ended. Battle time moves only when Frame
 * sets the clock.
 */
#include "ui/Effects/WarParticleManager.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/core/particles/ParticleSystem.h"
#include "engine/core/render/MeshRenderer.h"
#include "ui/EffectsFixture.h"

namespace {

using engine::Vector3;

// OCCUPIED_AREA_MAT serves both the normal flash row and the special OCCUPY_AREA_PARTICLE row
// below, an overlap the registration test needs. One cycle of GET_REWARDS_PARTICLE_MAT is 10 / 20
// = 0.5 s, which becomes the life of the row whose live is 0.
constexpr const char* kMatTable = R"({
  "GET_REWARDS_PARTICLE_MAT": {"path": "Fx/Plain", "count": 2, "frames": 10, "speed": 20, "size": 512,
                               "frameSize": 128},
  "GET_OCCUPIED_REWARD_PARTICLE_MAT": {"path": "Fx/Plain", "count": 1},
  "OCCUPIED_AREA_MAT": {"path": "Fx/Plain", "count": 1}
})";

// A quad of each kind and two emitters; OCCUPY_AREA is a special row.
constexpr const char* kParticles = R"({
 "normal": [
  {"type": "GET_REWARDS_PARTICLE", "infos": {"autoDestroy": 1, "live": 0, "mat": "GET_REWARDS_PARTICLE_MAT",
   "meshType": "PLANE_MESH_ONE_ONE", "action": "NONE"}},
  {"type": "GET_OCCUPIED_REWARD_PARTICLE", "infos": {"autoDestroy": 1, "live": 2, "animDuration": 0.5,
   "mat": "GET_OCCUPIED_REWARD_PARTICLE_MAT", "needAdditiveColor": 1, "meshType": "PLANE_MESH_ONE_ONE",
   "action": "SCALE", "startX": 0.5, "startY": 0.5, "endX": 2, "endY": 4}},
  {"type": "WAVE_COMING_HINTS_PARTICLE", "infos": {"autoDestroy": 1, "live": 9, "mat": "OCCUPIED_AREA_MAT",
   "meshType": "PLANE_MESH_ONE_ONE", "action": "FLASH", "flashSpeed": 0.25, "flashCount": 6}},
  {"type": "INPUT_CONFIRMED_PARTICLE_EMITTER", "infos": {"autoDestroy": 1, "live": 0.5, "isEmitter": 1,
   "path": "Marker"}}
 ],
 "special": [
  {"type": "OCCUPY_AREA_PARTICLE", "infos": {"mat": "OCCUPIED_AREA_MAT", "meshType": "PLANE_MESH_ONE_ONE",
   "action": "SHAKE", "count": 3, "isLoop": 1, "interval": 1}},
  {"type": "MAGIC_FIRE_EFFECT_EMITTER", "infos": {"isEmitter": 1, "path": "Marker"}}
 ]
})";

class EffectsWarParticleManagerTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        WriteMatTable(kMatTable);
        assets.Write("DB/Particles.json", kParticles);
        assets.Write("Prefabs/Particles/Marker.json",
                     R"({"objects": [{"name": "Marker", "components": [{"type": "ParticleSystem"}]}]})");
        particles = std::make_shared<WarParticleManager>(mats, nullptr);
        particles->SetWarContext(context);
        particles->Reset();
        // ApplyWarDatas registers the materials of the normal rows with mats, so ApplyAllWarMat
        // comes after it; the other way round it would find nothing registered to build. The files
        // above are written first because both calls depend on them.
        particles->ApplyWarDatas();
        mats->ApplyAllWarMat();
    }

    void TearDown() override
    {
        // Effects are cleared while the object pool still exists, since an ending quad hands its
        // object back to objs; the base TearDown then releases the pool.
        particles->Clear();
        particles.reset();
        EffectsFixture::TearDown();
    }

    // One frame of the play state at battle time t.
    void Frame(float t, float delta = 0.0f)
    {
        clock.warTime = t;
        clock.scaledDeltaTime = delta;
        particles->WarUpdate_Update();
    }

    // Looks the effect up afresh and gives null when it has ended or has no object, so ask again
    // after each Frame.
    engine::Transform* Trans(int handle)
    {
        WarParticle* particle = particles->Find(handle);
        return particle != nullptr && particle->ParticleObj() != nullptr ? particle->ParticleObj()->transform()
                                                                         : nullptr;
    }

    std::shared_ptr<WarParticleManager> particles;
};

TEST_F(EffectsWarParticleManagerTest, AnEffectShowsAtOnceAndIsFirstAdvancedAtTheNextUpdate)
{
    const Vector3 at(3.0f, -4.0f, 20.0f);
    const int reward = particles->CreateParticle(at, WarParticleType::GET_REWARDS_PARTICLE, -2);
    ASSERT_NE(reward, 0);
    WarParticle* made = particles->Find(reward);
    ASSERT_NE(made->ParticleObj(), nullptr);
    EXPECT_TRUE(made->ParticleObj()->activeSelf());
    EXPECT_EQ(made->ParticleObj()->transform()->position(), at);
    EXPECT_NE(made->ParticleObj()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(made->EndTime(), 0.5f) << "a Live below 0.01 lasts one cycle of its 10-frame material";
    EXPECT_EQ(particles->WaitingCount(), 1);

    // At 0.6 s the effect is already past its end at 0.5 s, yet this update only moves it from
    // waiting to live; the next one ends it.
    Frame(0.6f);
    EXPECT_EQ(particles->LiveCount(), 1) << "joined the live list, not yet advanced";
    Frame(0.6f);
    EXPECT_EQ(particles->Find(reward), nullptr) << "ended at its first step";
    EXPECT_EQ(objs.WaitingCount(ObjType::OBJ_RENDERER), 4) << "its object went back to the pool";

    // Stopped before it joined the live list, it still ends at its first step.
    const int stopped = particles->CreateParticle(at, WarParticleType::WAVE_COMING_HINTS_PARTICLE, 102);
    // Its live of 9 s is far from over at 0.7 s, so it is the stop that ends it.
    particles->StopParticle(stopped);
    Frame(0.7f);
    ASSERT_NE(particles->Find(stopped), nullptr);
    Frame(0.7f);
    EXPECT_EQ(particles->Find(stopped), nullptr);
}

TEST_F(EffectsWarParticleManagerTest, StaleHandlesNameNothingEvenWhenTheirObjectIsReused)
{
    const int first = particles->CreateParticle(Vector3(), WarParticleType::OCCUPY_AREA_PARTICLE, 101, 2.0f, 3.0f);
    particles->StopParticle(first);
    Frame(0.0f);
    Frame(0.0f);
    ASSERT_EQ(particles->Find(first), nullptr);

    const int second = particles->CreateParticle(Vector3(), WarParticleType::OCCUPY_AREA_PARTICLE, 101, 2.0f, 3.0f);
    ASSERT_NE(second, first);
    // The low 16 bits of a handle hold the slot plus one, so 0 names no slot. The second handle
    // has the same slot as the first but differs in the bits above, and that difference is what
    // makes the old handle stale.
    ASSERT_EQ(particles->Find(second)->slot, (first & 0xFFFF) - 1) << "the pool lent the same object again";
    particles->StopParticle(first);
    // 0 and 1 << 20 have zero low bits and so name no slot; -1 and 0x7FFFFFFF have all 16 set and
    // name slot 65534, far beyond what these pools hold.
    for (const int garbage : {0, -1, 1 << 20, 0x7FFFFFFF}) particles->StopParticle(garbage);
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_NE(particles->Find(second), nullptr) << "no stale or made-up handle stopped it";

    // A second set-up without a clear takes the effects down first; across battles the pools are
    // made anew; either way the old handle names nothing.
    particles->ApplyWarDatas();
    EXPECT_EQ(particles->Find(second), nullptr);
    particles->Clear();
    particles->Reset();
    particles->ApplyWarDatas();
    const int next = particles->CreateParticle(Vector3(), WarParticleType::OCCUPY_AREA_PARTICLE, 101, 2.0f, 3.0f);
    EXPECT_EQ(particles->Find(second), nullptr);
    EXPECT_NE(particles->Find(next), nullptr);
}

TEST_F(EffectsWarParticleManagerTest, TypesOfTheOtherKindOrWithoutARowGiveNoEffectAndLogOnce)
{
    LogCapture log;
    struct Case {
        const char* name;
        bool emitterForm;
        WarParticleType type;
        const char* logged;
    };
    const Case cases[] = {
        {"an emitter asked for as a quad", false, WarParticleType::MAGIC_FIRE_EFFECT_EMITTER, "asked for as a quad"},
        {"a quad asked for as an emitter", true, WarParticleType::GET_REWARDS_PARTICLE, "asked for as an emitter"},
        {"a type without a row", true, WarParticleType::WARBASE_PARTICLE_HIGHLIGHT_EMITTER, "no usable row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Asked twice, so that the second refusal has to stay silent; clearing the log above keeps
        // the count per case.
        for (int i = 0; i < 2; ++i) {
            const int handle = c.emitterForm ? particles->CreateEmitterParticle(Vector3(), c.type)
                                             : particles->CreateParticle(Vector3(), c.type, -2, 1.0f, 1.0f);
            EXPECT_EQ(handle, 0);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Dump();
    }
    EXPECT_EQ(particles->WaitingCount(), 0);
}

TEST_F(EffectsWarParticleManagerTest, NormalRowsRegisterTheirMaterialsAndSpecialRowsBuildThemOnFirstUse)
{
    EXPECT_EQ(mats->RegisteredColorIds(WarMatType::GET_REWARDS_PARTICLE_MAT), (std::vector<std::int32_t>{-2}));
    // needAdditiveColor in this row makes the manager register each player's main colour id, 1 and
    // 2 from TwoPlayers; the normal quad rows without it are registered under -2.
    EXPECT_EQ(mats->RegisteredColorIds(WarMatType::GET_OCCUPIED_REWARD_PARTICLE_MAT), (std::vector<std::int32_t>{1, 2}))
        << "a colour per player";
    EXPECT_EQ(mats->RegisteredColorIds(WarMatType::OCCUPIED_AREA_MAT), (std::vector<std::int32_t>{-2}))
        << "only the flash, a normal row, asked for it";
    EXPECT_EQ(mats->FindSet(WarMatType::OCCUPIED_AREA_MAT, 101), nullptr);
    particles->CreateParticle(Vector3(), WarParticleType::OCCUPY_AREA_PARTICLE, 101, 2.0f, 2.0f);
    EXPECT_NE(mats->FindSet(WarMatType::OCCUPIED_AREA_MAT, 101), nullptr);
}

TEST_F(EffectsWarParticleManagerTest, PoolsStartAtTwentyAndGrowByThree)
{
    EXPECT_EQ(particles->PoolCount(WarParticleActionType::NONE), 20);
    EXPECT_EQ(particles->PoolCount(WarParticleActionType::EMITTER), 20);
    std::vector<int> handles;
    for (int i = 0; i < 21; ++i)
        handles.push_back(particles->CreateParticle(Vector3(), WarParticleType::GET_REWARDS_PARTICLE, -2));
    // PoolCount gives the free ones. The 21st effect finds the pool of 20 empty, so 3 are added
    // and one is used, leaving 2; once all 21 return there are 21 + 2 = 23.
    EXPECT_EQ(particles->PoolCount(WarParticleActionType::NONE), 2);
    for (const int handle : handles) particles->StopParticle(handle);
    Frame(0.0f);
    Frame(0.0f);
    EXPECT_EQ(particles->PoolCount(WarParticleActionType::NONE), 23);
    EXPECT_EQ(particles->PoolCount(WarParticleActionType::FLASH), 20) << "each kind keeps its own pool";
}

TEST_F(EffectsWarParticleManagerTest, FlashBlinksThreeTimesThenEnds)
{
    const int flash =
        particles->CreateParticle(Vector3(), WarParticleType::WAVE_COMING_HINTS_PARTICLE, 102, 4.0f, 5.0f);
    // Kept beyond the effect's end: the quad's object goes back to the pool instead of being
    // destroyed, so the renderer can still be read below.
    auto* renderer = particles->Find(flash)->ParticleObj()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(Trans(flash)->localScale(), Vector3(4.0f, 5.0f, 1.0f));
    std::vector<bool> shown;
    // Step 0 only joins the live list and shows true. Steps 1 to 6, at 0.25 to 1.5 s, toggle once
    // each, and step 7 at 1.75 s ends the effect, which leaves seven entries. The toggle count
    // ends it here, long before its live of 9 s.
    for (int step = 0; step <= 8 && particles->Find(flash) != nullptr; ++step) {
        Frame(0.25f * static_cast<float>(step));
        if (particles->Find(flash) != nullptr) shown.push_back(renderer->enabled());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false, true}));
    EXPECT_EQ(particles->Find(flash), nullptr) << "ended after its sixth toggle";
    EXPECT_TRUE(renderer->enabled()) << "its object goes back visible";
}

TEST_F(EffectsWarParticleManagerTest, ScaleShowsTheExplicitScaleOnlyUntilItsFirstStep)
{
    const int grow = particles->CreateParticle(Vector3(), WarParticleType::GET_OCCUPIED_REWARD_PARTICLE, 1, 9.0f, 9.0f);
    EXPECT_EQ(Trans(grow)->localScale(), Vector3(9.0f, 9.0f, 1.0f));
    Frame(0.0f);
    // Although this step has a delta of 0.25, it still shows progress 0; 0.25 shows at the next
    // step.
    Frame(0.0f, 0.25f);
    EXPECT_EQ(Trans(grow)->localScale(), Vector3(0.5f, 0.5f, 1.0f)) << "the animation starts from its start";
    Frame(0.25f, 0.25f);
    // The scale follows the first quarter of a sine wave over animDuration 0.5: b = sin(0.25 * pi
    // / (2 * 0.5)) = sin(pi / 4), about 0.707. With y going from 0.5 to 4, that gives 0.5 + 3.5 *
    // 0.707, about 2.975.
    const float b = std::sin(0.25f * 3.14159265f / 1.0f);
    EXPECT_NEAR(Trans(grow)->localScale().y, 0.5f + 3.5f * b, 1e-4f);
    Frame(0.5f, 0.25f);
    // Past 0.5 s the sine would fall again, back to 0.707 at 0.75 s, so the check below also shows
    // that the end scale is held.
    Frame(0.75f, 0.25f);
    EXPECT_EQ(Trans(grow)->localScale(), Vector3(2.0f, 4.0f, 1.0f));
}

// A looping shake of three shakes a cycle waits its interval after each cycle instead of restarting
// between the shakes of a running one.
TEST_F(EffectsWarParticleManagerTest, ALoopingShakePausesItsIntervalBetweenCycles)
{
    const int shake = particles->CreateParticle(Vector3(), WarParticleType::OCCUPY_AREA_PARTICLE, 101, 1.0f, 1.0f);
    std::vector<float> shakeTimes;
    engine::Quaternion last = Trans(shake)->localRotation();
    // Frames of 1/32 s keep every time exact.
    for (int frame = 1; frame <= 96; ++frame) {
        const float t = static_cast<float>(frame) / 32.0f;
        Frame(t);
        const engine::Quaternion now = Trans(shake)->localRotation();
        // Exact components: the quaternion's == allows a tenth of a degree, and two random shake
        // angles fall that close now and then.
        if (now.z != last.z || now.w != last.w) shakeTimes.push_back(t);
        last = now;
    }
    ASSERT_EQ(shakeTimes.size(), 9u) << "three cycles of three in three seconds";
    for (std::size_t i = 1; i < shakeTimes.size(); ++i) {
        SCOPED_TRACE(i);
        // Entries 3 and 6 open the second and third cycle, so the gaps before them contain the
        // interval of 1 s; the other six gaps lie within a cycle. Without the pause, shakes less
        // than 0.2 s apart would number far more than nine in three seconds.
        if (i % 3 == 0) {
            EXPECT_GE(shakeTimes[i] - shakeTimes[i - 1], 1.0f) << "the pause between cycles";
        } else {
            EXPECT_GT(shakeTimes[i] - shakeTimes[i - 1], 0.12f);
            EXPECT_LT(shakeTimes[i] - shakeTimes[i - 1], 0.2f);
        }
    }
}

TEST_F(EffectsWarParticleManagerTest, EmittersPlayPauseWithTheBattleAndAreTakenDownAtClear)
{
    const int marker = particles->CreateEmitterParticle(Vector3(1.0f, 2.0f, 20.0f), engine::Color(1.0f, 0.0f, 0.0f),
                                                        0.3f, WarParticleType::INPUT_CONFIRMED_PARTICLE_EMITTER);
    const int fire = particles->CreateEmitterParticle(Vector3(), WarParticleType::MAGIC_FIRE_EFFECT_EMITTER);
    auto* markerEffect = dynamic_cast<WarParticle_Emitter*>(particles->Find(marker));
    auto* fireEffect = dynamic_cast<WarParticle_Emitter*>(particles->Find(fire));
    ASSERT_NE(markerEffect, nullptr);
    engine::ParticleSystem* system = markerEffect->System();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->startColor(), engine::Color(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(system->startSize().min, 0.3f);

    Frame(0.0f);
    particles->WarPause_Enter();
    EXPECT_TRUE(system->isPaused());
    particles->WarPause_Exit();
    EXPECT_TRUE(system->isPlaying());

    // The marker joined the live list at time 0, so this is its first step, and a time equal to
    // its live of 0.5 s already ends it. The fire row gives no live and stays until Clear.
    Frame(0.5f);
    EXPECT_EQ(particles->Find(marker), nullptr) << "lived its half second";
    // A Ref turns false once its object is destroyed, so it is taken before Clear and tested
    // afterwards. StepFrames gives a destruction put off to the end of the frame the time to
    // happen.
    const engine::Ref<engine::GameObject> fireObj = fireEffect->ParticleObj();
    ASSERT_TRUE(fireObj);
    particles->Clear();
    EXPECT_EQ(particles->Find(fire), nullptr);
    StepFrames();
    EXPECT_FALSE(fireObj) << "its copy of the template is destroyed";
}

// The battle may release its object pools before the effects are cleared.
TEST_F(EffectsWarParticleManagerTest, ClearAfterThePoolsWereReleasedDestroysTheQuadsQuietly)
{
    const int area = particles->CreateParticle(Vector3(), WarParticleType::OCCUPY_AREA_PARTICLE, 101, 1.0f, 1.0f);
    const engine::Ref<engine::GameObject> obj = particles->Find(area)->ParticleObj();
    ASSERT_TRUE(obj);
    // With the pool released first, the quad has nowhere to go back to and Clear has to destroy
    // it. TearDown calls Clear and ReleaseAllObjs once more, so both must bear a second call.
    objs.ReleaseAllObjs();
    LogCapture log;
    particles->Clear();
    StepFrames();
    EXPECT_FALSE(obj);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

}  // namespace
