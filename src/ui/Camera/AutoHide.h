#pragma once

#include "engine/core/object/Component.h"

// Hides its object Duration seconds (engine time) after each time it is shown.
//
// Fields: "Duration".
class AutoHide : public engine::Component {
public:
    AutoHide() : engine::Component(engine::FrameHooks::Update) {}

    float Duration = 0.0f;

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float endTime = 0.0f;
};
