/*
 * Drives the alpha of a widget, or of a panel where there is no widget, by blending between two
 * end values. Begin sets up the ends and starts the run through the base class, whose updates
 * arrive in OnUpdate and pass on to SetValue.
 */
#include "engine/core/ui/TweenAlpha.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha)
{
    if (object == nullptr) return nullptr;
    TweenAlpha* tween = object->GetComponent<TweenAlpha>();
    if (tween == nullptr) tween = object->AddComponent<TweenAlpha>();
    if (tween == nullptr) return nullptr;
    // Reads the alpha shown now, so restarting a tween halfway goes on from there without a jump.
    tween->from = tween->value();
    tween->to = alpha;
    tween->BeginOnce(duration);
    return tween;
}

// Looks for the widget first, in the same order as SetValue, so both work on the same component.
// With neither present it answers 1.
float TweenAlpha::value() const
{
    if (const auto* widget = GetComponent<UIWidget>()) return widget->alpha();
    if (const auto* panel = GetComponent<UIPanel>()) return panel->alpha();
    return 1.0f;
}

void TweenAlpha::SetValue(float alpha)
{
    if (auto* widget = GetComponent<UIWidget>())
        widget->SetAlpha(alpha);
    else if (auto* panel = GetComponent<UIPanel>())
        panel->SetAlpha(alpha);
}

void TweenAlpha::OnUpdate(float factor, bool isFinished)
{
    (void)isFinished;
    // Linear blend: from 1 to 0 at factor 0.25 gives 0.75. The factor is not clamped here.
    SetValue(from + (to - from) * factor);
}

bool TweenAlpha::ApplyFields(const nlohmann::ordered_json& fields)
{
    // The base class takes its fields first; if it fails, from and to stay untouched.
    if (!UITweener::ApplyFields(fields)) return false;
    FieldReader reader(fields);
    reader.Read("from", from);
    reader.Read("to", to);
    return reader.ok();
}

}  // namespace engine
