/*
 * Moves an object between two points by writing an interpolated position on each tween update, in
 * world or local space. Begin reuses a tween already on the object, so a second call redirects
 * that one.
 */
#include "engine/core/ui/TweenPosition.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/templates/FieldReader.h"

namespace engine {

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 position, bool worldSpace)
{
    if (object == nullptr) return nullptr;
    TweenPosition* tween = object->GetComponent<TweenPosition>();
    if (tween == nullptr) tween = object->AddComponent<TweenPosition>();
    if (tween == nullptr) return nullptr;
    tween->worldSpace = worldSpace;
    // value() reads in the space worldSpace selects, so the flag has to be set before the start
    // point is taken.
    tween->from = tween->value();
    tween->to = position;
    tween->BeginOnce(duration);
    return tween;
}

Vector3 TweenPosition::value() const
{
    if (transform() == nullptr) return {};
    return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::SetValue(Vector3 position)
{
    if (transform() == nullptr) return;
    if (worldSpace)
        transform()->SetPosition(position);
    else
        transform()->SetLocalPosition(position);
}

void TweenPosition::OnUpdate(float factor, bool isFinished)
{
    (void)isFinished;
    // Unclamped, so a factor outside 0..1 passes the end points: from x 0 to 10, a factor of 1.2
    // gives 12.
    SetValue(Vector3::LerpUnclamped(from, to, factor));
}

bool TweenPosition::ApplyFields(const nlohmann::ordered_json& fields)
{
    if (!UITweener::ApplyFields(fields)) return false;
    FieldReader reader(fields);
    reader.Read("from", from);
    reader.Read("to", to);
    reader.Read("worldSpace", worldSpace);
    return reader.ok();
}

}  // namespace engine
