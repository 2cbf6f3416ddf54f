#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/render/RenderTypes.h"
#include "engine/core/render/Renderer.h"

namespace engine {

// A value drawn uniformly between two bounds (equal bounds: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float min_, float max_) : min(min_), max(max_) {}
};

// A number of particles sent out at once, at a time of each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

enum class ParticleSystemSimulationSpace { Local, World };
// Where particles start, in the x-y plane of the object.
enum class ParticleSystemShapeType { Point, Circle, Box };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// A small 2D particle emitter, drawn as one camera-facing quad per particle with its renderer
// material (or untextured without one). Cycles of `duration` seconds emit `rateOverTime` particles a
// second plus the bursts; each particle starts on the shape with the start values (drawn from their
// ranges), flies in a direction within `spread` degrees around `angle` (0 along +x, 90 along +y),
// falls with the gravity modifier, fades from its start colour towards endColor (a multiplier) and
// scales towards endSizeFactor over its life.
//
// Time is the game's (scaled) frame time, or unscaled with useUnscaledTime; Simulate advances by
// hand. Draws come from a seeded generator, so a run is the same every time. Play, Pause and Stop
// act on the child systems too unless told otherwise; a stopped system lets its particles live out
// (or clears them), then isStopped and nothing plays until Play.
//
// Serialised fields: "duration", "looping", "startDelay", "startLifetime", "startSpeed", "startSize",
// "startRotation", "angularVelocity" (numbers or [min, max]), "startColor", "endColor",
// "endSizeFactor", "gravityModifier", "maxParticles", "simulationSpace" ("Local", "World"),
// "playOnAwake", "useUnscaledTime", "randomSeed", "rateOverTime", "bursts" ([{"time", "count"}]),
// "shape" ("Point", "Circle", "Box"), "radius", "boxSize" [w, h], "angle", "spread", "material"
// (asset path), "sortingOrder".
class ParticleSystem : public Renderer {
public:
    static constexpr int kMaxParticlesLimit = 100000;
    static constexpr float kGravity = 9.81f;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
        Vector2 startSize = Vector2::one();
        Color startColor = Color::white();
        float rotation = 0.0f;         // degrees about the view axis
        float angularVelocity = 0.0f;  // degrees per second
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // --- Main settings ---
    float duration() const { return mDuration; }
    // Positive and finite; other values are ignored with a warning.
    void SetDuration(float seconds);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    float startDelay() const { return mStartDelay; }
    void SetStartDelay(float seconds);
    ParticleRange startLifetime() const { return mStartLifetime; }
    void SetStartLifetime(ParticleRange seconds);
    ParticleRange startSpeed() const { return mStartSpeed; }
    void SetStartSpeed(ParticleRange speed) { mStartSpeed = speed; }
    // The size along x (and y unless set apart with SetStartSizeXY).
    ParticleRange startSize() const { return mStartSize; }
    void SetStartSize(ParticleRange size);
    // Stretches particles: x and y factors applied to the start size.
    Vector2 startSizeXY() const { return mStartSizeXY; }
    void SetStartSizeXY(Vector2 factors) { mStartSizeXY = factors; }
    Color startColor() const { return mStartColor; }
    void SetStartColor(Color color) { mStartColor = color; }
    ParticleRange startRotation() const { return mStartRotation; }
    void SetStartRotation(ParticleRange degrees) { mStartRotation = degrees; }
    ParticleRange angularVelocity() const { return mAngularVelocity; }
    void SetAngularVelocity(ParticleRange degreesPerSecond) { mAngularVelocity = degreesPerSecond; }
    float gravityModifier() const { return mGravityModifier; }
    void SetGravityModifier(float modifier) { mGravityModifier = modifier; }
    int maxParticles() const { return mMaxParticles; }
    // Clamped to 0..kMaxParticlesLimit.
    void SetMaxParticles(int count);
    ParticleSystemSimulationSpace simulationSpace() const { return mSpace; }
    void SetSimulationSpace(ParticleSystemSimulationSpace space) { mSpace = space; }
    bool playOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }
    bool useUnscaledTime() const { return mUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { mUnscaledTime = unscaled; }
    std::uint32_t randomSeed() const { return mSeed; }
    // Restarts the generator.
    void SetRandomSeed(std::uint32_t seed);

    // --- Emission, shape, life ---
    float rateOverTime() const { return mRate; }
    void SetRateOverTime(float perSecond);
    const std::vector<ParticleBurst>& bursts() const { return mBursts; }
    void SetBursts(std::vector<ParticleBurst> bursts);
    ParticleSystemShapeType shapeType() const { return mShape; }
    void SetShapeType(ParticleSystemShapeType shape) { mShape = shape; }
    float radius() const { return mRadius; }
    void SetRadius(float radius);
    Vector2 boxSize() const { return mBoxSize; }
    void SetBoxSize(Vector2 size) { mBoxSize = size; }
    float angle() const { return mAngle; }
    void SetAngle(float degrees) { mAngle = degrees; }
    float spread() const { return mSpread; }
    void SetSpread(float degrees);
    Color endColor() const { return mEndColor; }
    void SetEndColor(Color multiplier) { mEndColor = multiplier; }
    float endSizeFactor() const { return mEndSizeFactor; }
    void SetEndSizeFactor(float factor) { mEndSizeFactor = factor; }

    // --- Control ---
    // Starts (or continues after Pause). A stopped system starts a new cycle.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Sends out particles now, whatever the state (not while paused).
    void Emit(int count);
    // Advances by that many seconds (non-finite or negative: nothing). Frames call this themselves.
    void Simulate(float seconds, bool withChildren = true);

    // Emitting, or stopped emitting at the end of a cycle while particles live.
    bool isPlaying() const { return mState == State::Playing; }
    bool isPaused() const { return mState == State::Paused; }
    bool isStopped() const { return mState == State::Stopped && mParticles.empty(); }
    bool isEmitting() const { return mState == State::Playing && mEmitting; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    // Seconds into the current cycle.
    float time() const { return mTime; }
    const std::vector<Particle>& particles() const { return mParticles; }

    void Render(DrawList& list) override;
    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Targets(bool withChildren);
    void Advance(float seconds);
    void EmitCycle(float seconds);
    void EmitOne();
    void BuildVertices();
    float Draw(ParticleRange range);
    float NextUnit();

    float mDuration = 5.0f;
    bool mLoop = true;
    float mStartDelay = 0.0f;
    ParticleRange mStartLifetime{5.0f};
    ParticleRange mStartSpeed{5.0f};
    ParticleRange mStartSize{1.0f};
    Vector2 mStartSizeXY = Vector2::one();
    Color mStartColor = Color::white();
    ParticleRange mStartRotation{0.0f};
    ParticleRange mAngularVelocity{0.0f};
    float mGravityModifier = 0.0f;
    int mMaxParticles = 1000;
    ParticleSystemSimulationSpace mSpace = ParticleSystemSimulationSpace::Local;
    bool mPlayOnAwake = true;
    bool mUnscaledTime = false;
    std::uint32_t mSeed = 12345u;
    std::uint32_t mRandom = 12345u;

    float mRate = 10.0f;
    std::vector<ParticleBurst> mBursts;
    ParticleSystemShapeType mShape = ParticleSystemShapeType::Circle;
    float mRadius = 1.0f;
    Vector2 mBoxSize = Vector2::one();
    float mAngle = 90.0f;
    float mSpread = 360.0f;
    Color mEndColor = Color::white();
    float mEndSizeFactor = 1.0f;

    State mState = State::Stopped;
    bool mEmitting = false;
    float mTime = 0.0f;
    float mDelayLeft = 0.0f;
    float mEmitCarry = 0.0f;
    std::vector<Particle> mParticles;
    // World-space quads built after the frame's updates; reused from frame to frame.
    std::vector<WorldVertex> mVertices;
    std::vector<int> mIndices;
};

}  // namespace engine
