/*
 * Hands out one tinted material copy per kind and colour id from a single shared instance. Get
 * serves from the copy map and fills it through FromFile, which loads the kind's file, copies it
 * and tints the copy. An installed source bypasses both, so nothing it returns is cached here.
 */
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
    // A colour's first use copies every kind in it at once, so that no copy is made on a later
    // frame (the first arrow of a side, say).
    if (mColours.insert(colorId).second) {
        for (const auto& entry : EnumNameTable<WarMatType>::entries) {
            if (entry.value == WarMatType::NONE) continue;
            // Report is off: a kind nobody asked for may lack a file without an error. A failure
            // leaves no entry, so a later Get tries that kind again and may log it.
            if (auto made = FromFile(entry.value, colorId, false))
                mCopies.emplace(std::make_pair(entry.value, colorId), made);
        }
    }
    const auto key = std::make_pair(mat, colorId);
    if (auto found = mCopies.find(key); found != mCopies.end()) return found->second;
    std::shared_ptr<engine::Material> made = FromFile(mat, colorId, true);
    if (made) mCopies.emplace(key, made);
    return made;
}

std::shared_ptr<engine::Material> WarObjMaterials::FromFile(WarMatType mat, std::int32_t colorId, bool report)
{
    const auto key = std::make_pair(mat, colorId);
    const std::optional<engine::Color> color = ColorManager::GetColorByColorId(colorId);
    // Non-null only when the colour exists too, so the null check below also guards reading color.
    const std::shared_ptr<engine::Material> source = color ? engine::Material::Load(PathOf(mat)) : nullptr;
    if (!source) {
        if (report && mReported.insert(key).second)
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
    // An installed source stays. Each colour is copied in full again on its next use, and errors
    // may be logged anew.
    mCopies.clear();
    mColours.clear();
    mReported.clear();
}
