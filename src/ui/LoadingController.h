#pragma once

#include <memory>

#include "base/Callback.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

// The full-screen overlay every scene change passes through: it fades in over ANIM_DURATION with all
// input off, calls back once the screen is covered, survives the scene load, and fades out when the
// next scene reverts it, giving input back. One overlay at a time: asking again while it runs swaps
// the pending callback or reverses the fade from the mirrored point.
class LoadingController : public engine::Component {
public:
    using LoadingCallback = Callback<void()>;

    static constexpr const char* LOADING_PREFAB_PATH = "Prefabs/Loading";
    static constexpr float ANIM_DURATION = 0.38f;

    // Starts a fade-in (or turns the running overlay forward); null when the overlay cannot be built,
    // in which case the callback runs at once and input stays on.
    static LoadingController* Play(LoadingCallback callback);
    // Fades the overlay out; with no overlay the callback runs at once.
    static void Revert(LoadingCallback callback);
    static bool IsActiving();
    static void ResetForTest();

    void ForceToPlayForward(LoadingCallback callback);
    void End(LoadingCallback callback);

    bool isReverting = false;
    bool isPlaying = false;
    float duration = 0.0f;
    float acceleration = 6.9252076f;

protected:
    void Awake() override;
    void Update() override;

private:
    void WriteAlpha(float alpha);
    static void SetInput(bool on);

    static LoadingCallback PlayCallback;
    static LoadingCallback RevertCallback;
    static engine::Ref<LoadingController> instance;

    engine::Transform* bgTrans = nullptr;
    std::shared_ptr<engine::Material> fgMat;
    std::shared_ptr<engine::Material> bgMat;
    int ShaderPropertyColorID = 0;
};
