#pragma once

#include <memory>
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/object/Component.h"
#include "ui/War/WarMsgStack.h"

// The floating messages of the whole game (warnings, purchases, magic items gained) on the UI
// root's "SysMsgsRoot": they live on the root and so go on across scene changes.
class SysMsgRoot : public engine::Component {
public:
    static constexpr const char* MSG_PREFAB_PATH = "UI/Prefabs/MsgItem";
    static constexpr float MSG_HEIGHT = 60.0f;

    SysMsgRoot() : engine::Component(engine::FrameHooks::Update) {}

    void InitMsgSys();
    // Every older message moves up by MSG_HEIGHT.
    void ShowMsg(const std::string& text, engine::Color color);

    const WarMsgStack* Stack() const { return mStack.get(); }

protected:
    void Awake() override { InitMsgSys(); }
    void Update() override;

private:
    std::unique_ptr<WarMsgStack> mStack;
};
