/*
 * Moves, emits and draws particles held in one list, mParticles. Update advances the system:
 * living particles age and move, expired ones are dropped, then EmitCycle adds new ones through
 * Emit and EmitOne. LateUpdate turns the list into quads, and Render hands those to the draw list,
 * so it relies on the vertices having been built for the current number of particles. Run state is
 * split in two: mState says whether the system plays, mEmitting whether it still sends out
 * particles, so a run without looping stays Playing until its last particle is gone. The random
 * draws share one generator, mRandom.
 */
#include "engine/core/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/DrawList.h"
#include "engine/core/render/Material.h"
#include "engine/core/resources/JsonText.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

namespace {

// Cycles one step may run through, so a huge step cannot stall the frame.
constexpr int kMaxCyclesPerStep = 16;

bool Finite(float value)
{
    return std::isfinite(value);
}

// Puts swapped bounds right, so [3, 1] becomes 1 to 3. A NaN bound makes the comparison false and
// survives the swap, so callers that care must still test both bounds.
ParticleRange Ordered(ParticleRange range)
{
    return range.min <= range.max ? range : ParticleRange(range.max, range.min);
}

// A number, or [min, max].
bool ReadRange(const nlohmann::ordered_json& fields, const char* key, ParticleRange& out, std::string& error)
{
    const auto found = fields.find(key);
    // A missing key is not an error: the caller's current value stays in place.
    if (found == fields.end()) return true;
    const auto& value = *found;
    if (value.is_number()) {
        out = ParticleRange(value.get<float>());
        return true;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        out = Ordered(ParticleRange(value[0].get<float>(), value[1].get<float>()));
        return true;
    }
    // Only the first problem is kept. ApplyFields ignores the return value and looks at this
    // string once all the fields have been read.
    if (error.empty())
        error = std::string("\"") + key + "\": expected a number or [min, max], found " + JsonText::Describe(value);
    return false;
}

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(FrameHooks::Update | FrameHooks::LateUpdate) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetDuration(float seconds)
{
    // A zero duration would give cycles of no length, in which EmitCycle makes no progress.
    if (!Finite(seconds) || seconds <= 0.0f) {
        Log::Warning("ParticleSystem: a duration must be positive; " + std::to_string(seconds) + " is ignored");
        return;
    }
    mDuration = seconds;
}

// Read only when Play starts a stopped system; a change during a run waits for the next start.
void ParticleSystem::SetStartDelay(float seconds)
{
    mStartDelay = Finite(seconds) ? Mathf::Max(0.0f, seconds) : 0.0f;
}

void ParticleSystem::SetStartLifetime(ParticleRange seconds)
{
    seconds = Ordered(seconds);
    // Only the upper bound has to be positive. A range such as 0 to 2 passes, and EmitOne raises a
    // draw of zero to a tiny positive lifetime.
    if (!Finite(seconds.min) || !Finite(seconds.max) || seconds.max <= 0.0f) {
        Log::Warning("ParticleSystem: a start lifetime must be positive; it is ignored");
        return;
    }
    mStartLifetime = seconds;
}

void ParticleSystem::SetStartSize(ParticleRange size)
{
    mStartSize = Ordered(size);
}

// Lowering the limit removes no living particles; it only holds back new ones until enough have
// expired.
void ParticleSystem::SetMaxParticles(int count)
{
    mMaxParticles = Mathf::Clamp(count, 0, kMaxParticlesLimit);
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed)
{
    mSeed = seed;
    // Xorshift maps zero to zero for ever, so seed 0 runs from a fixed non-zero state instead,
    // while randomSeed() still reports 0.
    mRandom = seed != 0 ? seed : 0x9e3779b9u;
}

void ParticleSystem::SetRateOverTime(float perSecond)
{
    mRate = Finite(perSecond) ? Mathf::Max(0.0f, perSecond) : 0.0f;
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts)
{
    // Bursts that could never send anything are dropped here, so EmitCycle can take finite times
    // and positive counts for granted.
    std::erase_if(bursts, [](const ParticleBurst& burst) { return !Finite(burst.time) || burst.count <= 0; });
    // Order matters near the particle limit: within one step the earlier burst takes the free
    // places first. Bursts with equal times keep the order they were given in.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    mBursts = std::move(bursts);
}

void ParticleSystem::SetRadius(float radius)
{
    mRadius = Finite(radius) ? std::fabs(radius) : 0.0f;
}

void ParticleSystem::SetSpread(float degrees)
{
    mSpread = Finite(degrees) ? Mathf::Clamp(degrees, 0.0f, 360.0f) : 0.0f;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren)
{
    if (!withChildren || gameObject() == nullptr) return {this};
    std::vector<ParticleSystem*> targets = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // Puts this system in front if the search did not return it, so a call acts on its own system
    // whatever the hierarchy yields.
    if (std::find(targets.begin(), targets.end(), this) == targets.end()) targets.insert(targets.begin(), this);
    return targets;
}

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren)) {
        if (system->mState == State::Playing) continue;
        // Only a stopped system is rewound. After Pause the cycle time, the remaining delay, the
        // carried fraction and mEmitting are left alone, so the run picks up where it was.
        if (system->mState == State::Stopped) {
            system->mTime = 0.0f;
            system->mEmitCarry = 0.0f;
            system->mDelayLeft = system->mStartDelay;
            system->mEmitting = true;
        }
        system->mState = State::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren)) {
        if (system->mState == State::Playing) system->mState = State::Paused;
    }
}

// Particles left alive by StopEmitting go on moving, because Advance returns early only when
// paused. Stopping a paused system therefore sets its particles in motion again.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    for (ParticleSystem* system : Targets(withChildren)) {
        system->mState = State::Stopped;
        system->mEmitting = false;
        system->mTime = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system->mParticles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren)) system->mParticles.clear();
}

void ParticleSystem::Emit(int count)
{
    if (mState == State::Paused) return;
    // The limit counts living particles, and what does not fit is dropped, not queued. With a
    // limit of 100 and 95 alive, Emit(10) adds 5. A zero or negative count adds none.
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < mMaxParticles; ++i) EmitOne();
}

// Each target applies its own state: a paused one does not move, and a stopped one moves its
// living particles without emitting.
void ParticleSystem::Simulate(float seconds, bool withChildren)
{
    if (!Finite(seconds) || seconds <= 0.0f) return;
    for (ParticleSystem* system : Targets(withChildren)) system->Advance(seconds);
}

void ParticleSystem::Advance(float seconds)
{
    if (mState == State::Paused || !Finite(seconds) || seconds <= 0.0f) return;

    // The living particles move first; those born in this step start where they are born.
    const float gravity = kGravity * mGravityModifier * seconds;
    // Compacts the list in place: survivors slide down over the expired and keep their order. With
    // A, B, C and B expired, C moves to slot 1 and the list shrinks to two. Writing is safe
    // because kept never passes i.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mParticles.size(); ++i) {
        Particle particle = mParticles[i];
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position, so a step already moves with the new speed. In Local
        // space this pull follows the object's own y axis, since positions become world positions
        // only in BuildVertices.
        particle.velocity.y -= gravity;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
        mParticles[kept++] = particle;
    }
    mParticles.resize(kept);

    if (mState == State::Playing && mEmitting) EmitCycle(seconds);
    // Checked after emission, so particles born in the last step keep the system playing until
    // they expire. A looping system never gets here by itself, as its mEmitting stays true.
    if (mState == State::Playing && !mEmitting && mParticles.empty()) mState = State::Stopped;
}

void ParticleSystem::EmitCycle(float seconds)
{
    // The delay uses up only its share of the step. With 0.1 left and a step of 0.25, the
    // remaining 0.15 seconds already emit.
    if (mDelayLeft > 0.0f) {
        const float used = Mathf::Min(mDelayLeft, seconds);
        mDelayLeft -= used;
        seconds -= used;
        if (seconds <= 0.0f) return;
    }
    // Splits the step at cycle ends. With a duration of 1, mTime at 0.9 and 0.3 seconds to spend,
    // the first pass covers 0.1 and closes the cycle, the second covers 0.2 of the next. Time left
    // after the last allowed pass is dropped.
    for (int cycle = 0; cycle < kMaxCyclesPerStep && seconds > 0.0f; ++cycle) {
        const float step = Mathf::Min(seconds, mDuration - mTime);
        const float from = mTime;
        const float to = mTime + step;
        for (const ParticleBurst& burst : mBursts) {
            // A burst at the cycle's start fires at it; each fires once per cycle.
            if (burst.time >= from && burst.time < to && burst.time < mDuration) Emit(burst.count);
        }
        // Carries the fraction of a particle from step to step, so low rates still emit at high
        // frame rates. At 10 a second and steps of 0.016, each adds 0.16; the seventh reaches
        // 1.12, emits one and keeps 0.12.
        mEmitCarry += mRate * step;
        const int count = static_cast<int>(std::floor(mEmitCarry));
        mEmitCarry -= static_cast<float>(count);
        Emit(count);
        mTime = to;
        seconds -= step;
        if (mTime >= mDuration) {
            if (!mLoop) {
                // Ends emission but not the run: Advance switches to Stopped once the list is
                // empty.
                mEmitting = false;
                mTime = mDuration;
                return;
            }
            mTime = 0.0f;
        }
    }
}

// The draws come from one sequence, so adding, removing or reordering them changes what a given
// seed produces.
void ParticleSystem::EmitOne()
{
    Particle particle;
    Vector3 start;
    switch (mShape) {
        case ParticleSystemShapeType::Point:
            break;
        case ParticleSystemShapeType::Circle: {
            const float around = NextUnit() * 2.0f * Mathf::PI;
            // The square root spreads starts evenly over the disc. With radius 2, a draw of 0.25
            // gives distance 1, so a quarter of the particles land in the inner half of the
            // radius, which holds a quarter of the area.
            const float distance = mRadius * std::sqrt(NextUnit());
            start = Vector3(std::cos(around) * distance, std::sin(around) * distance, 0.0f);
            break;
        }
        case ParticleSystemShapeType::Box:
            start = Vector3((NextUnit() - 0.5f) * mBoxSize.x, (NextUnit() - 0.5f) * mBoxSize.y, 0.0f);
            break;
    }
    // Spread is the full width of the fan, half to each side: angle 90 with spread 30 gives
    // headings from 75 up to 105 degrees.
    const float heading = (mAngle + (NextUnit() - 0.5f) * mSpread) * Mathf::Deg2Rad;
    Vector3 velocity = Vector3(std::cos(heading), std::sin(heading), 0.0f) * Draw(mStartSpeed);
    // World particles are fixed in the world at birth and no longer follow the object; Local ones
    // stay relative to it.
    if (mSpace == ParticleSystemSimulationSpace::World && transform() != nullptr) {
        start = transform()->TransformPoint(start);
        velocity = transform()->TransformDirection(velocity);
    }
    particle.position = start;
    particle.velocity = velocity;
    // BuildVertices divides by this lifetime, so it must not be zero.
    particle.startLifetime = Mathf::Max(1e-4f, Draw(mStartLifetime));
    particle.remainingLifetime = particle.startLifetime;
    const float size = Draw(mStartSize);
    particle.startSize = Vector2(size * mStartSizeXY.x, size * mStartSizeXY.y);
    particle.startColor = mStartColor;
    particle.rotation = Draw(mStartRotation);
    particle.angularVelocity = Draw(mAngularVelocity);
    mParticles.push_back(particle);
}

float ParticleSystem::Draw(ParticleRange range)
{
    // A constant uses up no random number, so turning it into a real range shifts the draws that
    // follow.
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * NextUnit();
}

float ParticleSystem::NextUnit()
{
    // xorshift32: small, fast and the same everywhere.
    mRandom ^= mRandom << 13;
    mRandom ^= mRandom >> 17;
    mRandom ^= mRandom << 5;
    // The top 24 bits fit a float exactly, which gives values from 0 up to but not including 1.
    return static_cast<float>(mRandom >> 8) / 16777216.0f;
}

void ParticleSystem::OnEnable()
{
    // Starts this system alone; children are left to their own play-on-awake setting. A system
    // that was playing or paused when disabled is not restarted.
    if (mPlayOnAwake && mState == State::Stopped) Play(false);
}

void ParticleSystem::Update()
{
    Advance(mUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::LateUpdate()
{
    BuildVertices();
}

void ParticleSystem::BuildVertices()
{
    const std::size_t count = mParticles.size();
    mVertices.resize(count * 4);
    // Indices depend only on the quad's number, so the list only grows and older entries stay
    // valid. Quad 2 has base 8 and gets 8, 9, 10 and 8, 10, 11.
    if (mIndices.size() < count * 6) {
        const std::size_t from = mIndices.size() / 6;
        mIndices.resize(count * 6);
        for (std::size_t i = from; i < count; ++i) {
            const int base = static_cast<int>(i * 4);
            const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, mIndices.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
    }
    if (count == 0) return;
    const bool local = mSpace == ParticleSystemSimulationSpace::Local && transform() != nullptr;
    const Matrix4x4 toWorld = local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    static constexpr float kCornerX[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    static constexpr float kCornerY[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    static constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < count; ++i) {
        const Particle& particle = mParticles[i];
        // Runs from 0 at birth towards 1. With a lifetime of 2 and 0.5 left, age is 0.75; an end
        // size factor of 0 then draws the quad at a quarter of its size.
        const float age = 1.0f - particle.remainingLifetime / particle.startLifetime;
        const Color color = particle.startColor * Color::Lerp(Color::white(), mEndColor, age);
        const Color32 color32 = Color32::FromColor(color);
        const float scale = Mathf::Lerp(1.0f, mEndSizeFactor, age);
        const float width = particle.startSize.x * scale;
        const float height = particle.startSize.y * scale;
        const float turn = particle.rotation * Mathf::Deg2Rad;
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        for (int corner = 0; corner < 4; ++corner) {
            const float x = kCornerX[corner] * width;
            const float y = kCornerY[corner] * height;
            // Turns the corner about the particle's centre first; for Local particles the object's
            // matrix then moves, turns and scales the finished quad.
            const Vector3 point(particle.position.x + x * c - y * s, particle.position.y + x * s + y * c,
                                particle.position.z);
            WorldVertex& vertex = mVertices[i * 4 + static_cast<std::size_t>(corner)];
            vertex.position = local ? toWorld.MultiplyPoint3x4(point) : point;
            vertex.uv = Vector2(kU[corner], kV[corner]);
            vertex.color = color32;
        }
    }
}

void ParticleSystem::Render(DrawList& list)
{
    // Particles added or cleared since the last build make the counts differ; drawing then waits
    // for the next LateUpdate.
    if (mParticles.empty() || mVertices.size() != mParticles.size() * 4) return;
    DrawOptions options;
    options.sortingOrder = sortingOrder();
    const int vertexCount = static_cast<int>(mVertices.size());
    // Counted from the particles, because mIndices may still be longer from a busier frame.
    const int indexCount = static_cast<int>(mParticles.size() * 6);
    if (const std::shared_ptr<Material> material = sharedMaterial()) {
        list.AddTriangles(mVertices.data(), vertexCount, mIndices.data(), indexCount, *material, options);
    } else {
        list.AddTriangles(mVertices.data(), vertexCount, mIndices.data(), indexCount, nullptr, BlendMode::Alpha,
                          options);
    }
}

bool ParticleSystem::ApplyFields(const nlohmann::ordered_json& fields)
{
    if (!fields.is_object()) return false;
    FieldReader reader(fields);
    std::string error;
    // Values whose setters check or adjust them are read into locals first. Each starts from the
    // current setting, so an absent key keeps it.
    float duration = mDuration;
    float delay = mStartDelay;
    ParticleRange lifetime = mStartLifetime;
    ParticleRange size = mStartSize;
    int maxParticles = mMaxParticles;
    // Seeds above the int range pass through as negative numbers and return unchanged in the cast
    // below.
    int seed = static_cast<int>(mSeed);
    float rate = mRate;
    float radius = mRadius;
    float spread = mSpread;
    int sortingOrder = this->sortingOrder();
    std::string materialPath;
    reader.Read("duration", duration);
    reader.Read("looping", mLoop);
    reader.Read("startDelay", delay);
    ReadRange(fields, "startLifetime", lifetime, error);
    ReadRange(fields, "startSpeed", mStartSpeed, error);
    ReadRange(fields, "startSize", size, error);
    ReadRange(fields, "startRotation", mStartRotation, error);
    ReadRange(fields, "angularVelocity", mAngularVelocity, error);
    reader.Read("startSizeXY", mStartSizeXY);
    reader.Read("startColor", mStartColor);
    reader.Read("endColor", mEndColor);
    reader.Read("endSizeFactor", mEndSizeFactor);
    reader.Read("gravityModifier", mGravityModifier);
    reader.Read("maxParticles", maxParticles);
    reader.ReadEnum("simulationSpace", mSpace,
                    {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
    reader.Read("playOnAwake", mPlayOnAwake);
    reader.Read("useUnscaledTime", mUnscaledTime);
    reader.Read("randomSeed", seed);
    reader.Read("rateOverTime", rate);
    reader.ReadEnum("shape", mShape,
                    {{"Point", ParticleSystemShapeType::Point},
                     {"Circle", ParticleSystemShapeType::Circle},
                     {"Box", ParticleSystemShapeType::Box}});
    reader.Read("radius", radius);
    reader.Read("boxSize", mBoxSize);
    reader.Read("angle", mAngle);
    reader.Read("spread", spread);
    reader.ReadAsset("material", materialPath);
    reader.Read("sortingOrder", sortingOrder);

    std::vector<ParticleBurst> bursts = mBursts;
    if (const auto found = fields.find("bursts"); found != fields.end()) {
        // A given list replaces the old one entirely, so an empty array removes the bursts.
        bursts.clear();
        bool good = found->is_array();
        for (std::size_t i = 0; good && i < found->size(); ++i) {
            const auto& item = (*found)[i];
            good = item.is_object() && item.contains("time") && item["time"].is_number() && item.contains("count") &&
                   item["count"].is_number_integer();
            if (good) bursts.push_back({item["time"].get<float>(), item["count"].get<int>()});
        }
        if (!good && error.empty())
            error =
                "\"bursts\": expected [{\"time\": seconds, \"count\": n}, ...], found " + JsonText::Describe(*found);
    }
    if (!reader.ok() || !error.empty()) {
        Log::Warning("ParticleSystem: " + (reader.ok() ? error : reader.error()));
        return false;
    }
    SetDuration(duration);
    SetStartDelay(delay);
    SetStartLifetime(lifetime);
    SetStartSize(size);
    SetMaxParticles(maxParticles);
    // Runs even without a "randomSeed" key, so applying fields restarts the random sequence.
    SetRandomSeed(static_cast<std::uint32_t>(seed));
    SetRateOverTime(rate);
    SetRadius(radius);
    SetSpread(spread);
    SetBursts(std::move(bursts));
    SetSortingOrder(sortingOrder);
    if (!materialPath.empty()) {
        // When nothing is loaded, the material already set stays.
        if (auto material = Material::Load(materialPath)) SetSharedMaterial(std::move(material));
    }
    return true;
}

}  // namespace engine
