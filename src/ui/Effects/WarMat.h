#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector4.h"

namespace engine {
class Material;
}

struct WarMatInfo;

// One material set: a few copies of one material that every quad of a kind and colour id shares.
// The set owns its copies; users hold shared references and never free them. A plain set hands
// its copies out in turn.
class WarMat {
public:
    using Copies = std::vector<std::shared_ptr<engine::Material>>;

    explicit WarMat(Copies copies);
    virtual ~WarMat();
    WarMat(const WarMat&) = delete;
    WarMat& operator=(const WarMat&) = delete;

    // Advances the animation to battle time warTime; plain and tinted sets stand still.
    virtual void Update_PerFrame(float warTime);
    virtual std::shared_ptr<engine::Material> GetMat();

    // Seconds of one animation cycle; +infinity without frame animation.
    float AnimTime() const { return mAnimTime; }
    const Copies& CopyList() const { return mMatList; }

protected:
    Copies mMatList;
    int mMatIndex = 0;
    float mAnimTime = std::numeric_limits<float>::infinity();
};

// Copies tinted with one colour ("_Color").
class WarMat_Color : public WarMat {
public:
    WarMat_Color(Copies copies, engine::Color color);
};

// A sprite-sheet animation: copies beyond the frame count are dropped, copy m starts at frame
// m × (frames ÷ copies) so the copies run one animation shifted in phase, and each shows its frame
// through "_Range". A new user is handed the copy that most recently started its cycle over.
class WarMat_ServalFrames : public WarMat_Color {
public:
    // warTime: the battle time the animation starts at.
    WarMat_ServalFrames(Copies copies, engine::Color color, const WarMatInfo& info, float warTime);

    // Each copy steps at most one frame, so a long frame does not catch up.
    void Update_PerFrame(float warTime) override;
    std::shared_ptr<engine::Material> GetMat() override;

    // The frame rectangles of a row (lower-left corner and size in texture coordinates), frames
    // counted left to right and top to bottom from "start".
    static std::vector<engine::Vector4> FrameRects(const WarMatInfo& info);
    int CurrentFrame(int copy) const { return mAnimIndexList[static_cast<std::size_t>(copy)]; }

protected:
    void ShowFrame(std::size_t copy);

    int mFrames = 0;
    float mInterval = 0.0f;
    std::vector<engine::Vector4> mUVs;
    std::vector<float> mNextTimeList;
    std::vector<int> mAnimIndexList;
    int mCurAnimIndex = 0;
};

// One still frame of a sprite sheet: never animates, always the first copy.
class WarMat_OneFrames : public WarMat_ServalFrames {
public:
    using WarMat_ServalFrames::WarMat_ServalFrames;

    void Update_PerFrame(float warTime) override;
    std::shared_ptr<engine::Material> GetMat() override;
};
