/*
 * Keeps a box's centre and size and enters it in the Physics list while it is enabled; ray casts
 * read the values afresh each time, so changing them needs no new registration.
 */
#include "engine/core/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/physics/Physics.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

BoxCollider::BoxCollider() = default;

BoxCollider::~BoxCollider()
{
    // The list holds plain pointers, so none may outlive its box; removing twice does no harm.
    Physics::RemoveCollider(this);
}

void BoxCollider::SetSize(Vector3 size)
{
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) {
        Log::Warning("BoxCollider: a size that is not a number is ignored");
        return;
    }
    mSize = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
}

bool BoxCollider::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    // Read into a local so that SetSize makes negative sizes positive.
    Vector3 size = mSize;
    reader.Read("center", mCenter);
    reader.Read("size", size);
    reader.Read("isTrigger", mIsTrigger);
    if (!reader.ok()) {
        Log::Warning("BoxCollider: " + reader.error());
        return false;
    }
    SetSize(size);
    return true;
}

void BoxCollider::OnEnable()
{
    Physics::AddCollider(this);
}

void BoxCollider::OnDisable()
{
    Physics::RemoveCollider(this);
}

}  // namespace engine
