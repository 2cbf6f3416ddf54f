/*
 * Each activation restarts a countdown of Duration seconds, and the first frame update at or past
 * its end deactivates the object.
 */
#include "ui/Camera/AutoHide.h"

#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/templates/FieldReader.h"

bool AutoHide::ApplyFields(const nlohmann::ordered_json& fields)
{
    engine::FieldReader reader(fields);
    reader.Read("Duration", Duration);
    return reader.ok();
}

void AutoHide::OnEnable()
{
    endTime = engine::Time::time() + Duration;
}

void AutoHide::Update()
{
    if (engine::Time::time() >= endTime) gameObject()->SetActive(false);
}
