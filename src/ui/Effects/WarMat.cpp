/*
 * Shares a small pool of material copies among many users. Construction writes the colour and, for
 * animated sets, the starting frame into the copies; later updates rewrite the frame rectangle in
 * place, so a user holding a copy sees it animate without asking again. Updates rely on the frame
 * index and next-time lists having one entry per copy.
 */
#include "ui/Effects/WarMat.h"

#include <algorithm>
#include <utility>

#include "battle/Presentation/WarMatInfo.h"
#include "engine/core/render/Material.h"
#include "engine/core/render/Shader.h"

WarMat::WarMat(Copies copies) : mMatList(std::move(copies)) {}

WarMat::~WarMat() = default;

void WarMat::Update_PerFrame(float) {}

std::shared_ptr<engine::Material> WarMat::GetMat()
{
    if (mMatList.empty()) return nullptr;
    std::shared_ptr<engine::Material> mat = mMatList[static_cast<std::size_t>(mMatIndex)];
    mMatIndex = (mMatIndex + 1) % static_cast<int>(mMatList.size());
    return mat;
}

WarMat_Color::WarMat_Color(Copies copies, engine::Color color) : WarMat(std::move(copies))
{
    for (const auto& copy : mMatList) copy->SetColor(engine::Shader::ColorId(), color);
}

WarMat_ServalFrames::WarMat_ServalFrames(Copies copies, engine::Color color, const WarMatInfo& info, float warTime)
    : WarMat_Color(std::move(copies), color), mFrames(info.frames), mUVs(FrameRects(info))
{
    // The speed counts frames per second and must not be zero.
    mInterval = 1.0f / info.speed;
    // Dropping the surplus keeps mFrames / copyCount at 1 or more, so no two copies start on the
    // same frame. Eight frames over three copies start at 0, 2 and 4.
    if (mMatList.size() > static_cast<std::size_t>(mFrames)) mMatList.resize(static_cast<std::size_t>(mFrames));
    const int copyCount = static_cast<int>(mMatList.size());
    for (int m = 0; m < copyCount; ++m) {
        mAnimIndexList.push_back(m * (mFrames / copyCount));
        mNextTimeList.push_back(warTime + mInterval);
        ShowFrame(static_cast<std::size_t>(m));
    }
    mAnimTime = mInterval * static_cast<float>(mFrames);
}

std::vector<engine::Vector4> WarMat_ServalFrames::FrameRects(const WarMatInfo& info)
{
    std::vector<engine::Vector4> rects;
    const int columns = info.size / info.frameWidth;
    const float size = static_cast<float>(info.size);
    const float width = static_cast<float>(info.frameWidth) / size;
    const float height = static_cast<float>(info.frameHeight) / size;
    for (int i = info.start; i < info.start + info.frames; ++i) {
        const int row = i / columns;
        const int column = i - columns * row;
        // Rows count downwards while v runs upwards, hence the subtraction. On a 1024 sheet with
        // 256 by 256 frames, frame 5 is row 1, column 1 and gives (0.25, 0.5, 0.25, 0.25).
        rects.emplace_back(width * static_cast<float>(column), 1.0f - height * static_cast<float>(row + 1), width,
                           height);
    }
    return rects;
}

void WarMat_ServalFrames::ShowFrame(std::size_t copy)
{
    mMatList[copy]->SetVector(engine::Shader::RangeId(), mUVs[static_cast<std::size_t>(mAnimIndexList[copy])]);
}

void WarMat_ServalFrames::Update_PerFrame(float warTime)
{
    for (std::size_t m = 0; m < mMatList.size(); ++m) {
        if (mNextTimeList[m] > warTime) continue;
        mNextTimeList[m] = warTime + mInterval;
        if (++mAnimIndexList[m] >= mFrames) {
            mAnimIndexList[m] = 0;
            // A new user given this copy sees the cycle from its start. If several copies wrap in
            // one update, the last one wins.
            mCurAnimIndex = static_cast<int>(m);
        }
        ShowFrame(m);
    }
}

std::shared_ptr<engine::Material> WarMat_ServalFrames::GetMat()
{
    return mMatList.empty() ? nullptr : mMatList[static_cast<std::size_t>(mCurAnimIndex)];
}

void WarMat_OneFrames::Update_PerFrame(float) {}

std::shared_ptr<engine::Material> WarMat_OneFrames::GetMat()
{
    return mMatList.empty() ? nullptr : mMatList.front();
}
