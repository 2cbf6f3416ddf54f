/*
 * Test doubles for three presentation interfaces: each derives from the null implementation,
 * overrides some of its calls and appends their arguments to public vectors in call order.
 * Creating a particle still goes through the null base for its handle, so a test can match a
 * created entry with a later stop. Nothing here clears the vectors, so they grow for as long as
 * the object lives.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/Presentation/IWarMatManager.h"
#include "battle/Presentation/IWarMessages.h"
#include "battle/Presentation/IWarParticles.h"

// The headless HUD and effects, keeping what they were asked so tests can read it back.
class RecordingWarMessages : public NullWarMessages {
public:
    void ShowWarMsg(const std::string& msg, bool isPlayer) override { shown.emplace_back(msg, isPlayer); }

    std::vector<std::pair<std::string, bool>> shown;
};

class RecordingWarParticles : public NullWarParticles {
public:
    // Filled by position in the push_back calls below, so a field added or moved here must be
    // matched there.
    struct Created {
        int handle = 0;
        engine::Vector3 worldPos;
        WarParticleType type = WarParticleType::GET_REWARDS_PARTICLE;
        int colorId = 0;
        float scaleX = 0.0f;
        float scaleY = 0.0f;
        // Started through an emitter form.
        bool emitter = false;
        engine::Color startColor = engine::Color::white();
        float startSize = 0.0f;
    };

    int CreateParticle(engine::Vector3 worldPos, WarParticleType type, int colorId, float scaleX, float scaleY) override
    {
        const int handle = NullWarParticles::CreateParticle(worldPos, type, colorId, scaleX, scaleY);
        // The emitter fields are left out and keep their defaults: false, white and 0.
        created.push_back({handle, worldPos, type, colorId, scaleX, scaleY});
        return handle;
    }
    int CreateEmitterParticle(engine::Vector3 worldPos, WarParticleType type) override
    {
        // White and 0 fill in for what this form does not take, so the record looks the same as
        // one given them explicitly.
        return RecordEmitter(worldPos, type, engine::Color::white(), 0.0f);
    }
    int CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, WarParticleType type) override
    {
        return RecordEmitter(worldPos, type, startColor, 0.0f);
    }
    int CreateEmitterParticle(engine::Vector3 worldPos, engine::Color startColor, float startSize,
                              WarParticleType type) override
    {
        return RecordEmitter(worldPos, type, startColor, startSize);
    }
    // Records the handle unchecked, so unknown or repeated ones show up too.
    void StopParticle(int handle) override { stopped.push_back(handle); }

    std::vector<Created> created;
    std::vector<int> stopped;

private:
    int RecordEmitter(engine::Vector3 worldPos, WarParticleType type, engine::Color startColor, float startSize)
    {
        // The base gets only position and type; colour and size go no further than the record.
        const int handle = NullWarParticles::CreateEmitterParticle(worldPos, type);
        created.push_back({handle, worldPos, type, 0, 0.0f, 0.0f, true, startColor, startSize});
        return handle;
    }
};

// The headless material manager, keeping what the set-up asked it to prepare, in order.
class RecordingWarMatRegistry : public NullWarMatManager {
public:
    using Registration = std::pair<WarMatType, std::vector<std::int32_t>>;

    void RegisterCurWarMatType(WarMatType mat, const std::vector<std::int32_t>& colorIds) override
    {
        registered.emplace_back(mat, colorIds);
    }

    std::vector<Registration> registered;
};
