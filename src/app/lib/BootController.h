#pragma once

#include "engine/core/object/Component.h"

// The component of the first scene: it announces that the scene runs and counts its frames. The
// loading sequence replaces it once the game's shell lands.
class BootController final : public engine::Component {
public:
    static constexpr const char* kSceneName = "Boot";

    // Builds the first scene in code: one object carrying this component.
    static void BuildScene();

    int framesRun() const { return mFrames; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    int mFrames = 0;
};
