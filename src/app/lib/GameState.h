#pragma once

#include <memory>

#include "services/Singleton.h"

class GameUser;

// The game's one per-frame pump, alive for the whole run: the frame-rate figure, the network's
// work (frames received, requests, heartbeat), what the I/O threads handed to the main thread, then
// the global timer's pass, once. The profile's retry clock follows. Creating it makes the global
// timer. Main thread only.
class GameState final : public Singleton<GameState> {
public:
    static constexpr float fpsCalInterval = 0.5f;

    float FPS() const { return fps; }
    void ResetFPSCalculator();

    // Whether the network's work runs (while the online layer is up; developer runs have none).
    void SetPumpsNetwork(bool pumps) { mPumpsNetwork = pumps; }
    // The profile whose send queues retry on this pump's clock; none to stop.
    void SetProfileUser(std::shared_ptr<GameUser> user) { mUser = std::move(user); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float fps = 0.0f;
    float accum = 0.0f;
    int frames = 0;
    float fpsTimeLeft = fpsCalInterval;
    bool mPumpsNetwork = false;
    std::shared_ptr<GameUser> mUser;
};
