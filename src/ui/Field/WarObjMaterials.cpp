#include "ui/Field/WarObjMaterials.h"

#include "base/EnumNames.h"
#include "base/Format.h"
#include "engine/core/Log.h"
#include "ui/ColorManager.h"

WarObjMaterials& WarObjMaterials::Instance()
{
    static WarObjMaterials instance;
    return instance;
}

std::string WarObjMaterials::PathOf(WarMatType mat)
{
    return std::string(MATERIALS_PATH) + std::string(EnumName(mat));
}

std::shared_ptr<engine::Material> WarObjMaterials::Get(WarMatType mat, std::int32_t colorId)
{
    if (mat == WarMatType::NONE) return nullptr;
    if (mSource) return mSource(mat, colorId);
    const auto key = std::make_pair(mat, colorId);
    if (auto found = mCopies.find(key); found != mCopies.end()) return found->second;
    std::shared_ptr<engine::Material> made = FromFile(mat, colorId);
    if (made) mCopies.emplace(key, made);
    return made;
}

std::shared_ptr<engine::Material> WarObjMaterials::FromFile(WarMatType mat, std::int32_t colorId)
{
    const auto key = std::make_pair(mat, colorId);
    const std::optional<engine::Color> color = ColorManager::GetColorByColorId(colorId);
    const std::shared_ptr<engine::Material> source = color ? engine::Material::Load(PathOf(mat)) : nullptr;
    if (!source) {
        if (mReported.insert(key).second)
            engine::Log::Error(Format("WarObjMaterials: no material for {0} in colour id {1} ({2})", EnumName(mat),
                                      colorId, color ? "no file " + PathOf(mat) : "no such colour"));
        return nullptr;
    }
    std::shared_ptr<engine::Material> copy = engine::Material::Copy(*source);
    copy->SetColor(*color);
    copy->SetName(Format("{0}_{1}", EnumName(mat), colorId));
    return copy;
}

void WarObjMaterials::Clear()
{
    mCopies.clear();
    mReported.clear();
}
