/*
 * Reads a mesh kind from template fields and, on start, hands the matching shared mesh to the
 * object's mesh filter before destroying itself.
 */
#include "ui/Field/MeshCtrl.h"

#include "base/Format.h"
#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/templates/FieldReader.h"
#include "ui/Field/MeshManager.h"

void MeshCtrl::Start()
{
    if (engine::MeshFilter* filter = gameObject()->GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(MeshManager::Instance().GetMeshByType(meshType, true));
    engine::Object::Destroy(this);
}

bool MeshCtrl::ApplyFields(const nlohmann::ordered_json& fields)
{
    engine::FieldReader reader(fields);
    // The number is checked as an int before it becomes an enum value, so a kind out of range
    // leaves meshType as it was.
    int type = static_cast<int>(meshType);
    reader.Read("meshType", type);
    if (type < 0 || type >= MeshManager::kMeshTypeCount) {
        engine::Log::Warning(
            Format("MeshCtrl: \"meshType\" {0} is not a mesh kind (0 .. {1})", type, MeshManager::kMeshTypeCount - 1));
        return false;
    }
    // A kind in range is kept even if the reader reports an error; the result passes that error
    // on.
    meshType = static_cast<WarMeshType>(type);
    if (!reader.ok()) engine::Log::Warning("MeshCtrl: " + reader.error());
    return reader.ok();
}
