/*
 * Keeps one message stack for the floating messages, made in Awake or, if a message comes first,
 * by ShowMsg.
 */
#include "ui/War/SysMsgRoot.h"

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "ui/UIManager.h"

void SysMsgRoot::InitMsgSys()
{
    std::optional<engine::Template> prefab = engine::Template::Load(MSG_PREFAB_PATH);
    if (!prefab) engine::Log::Error(std::string("floating messages: no template \"") + MSG_PREFAB_PATH + "\"");
    mStack = std::make_unique<WarMsgStack>(std::move(prefab), transform(), MSG_HEIGHT,
                                           UIManager::MSG_DEPTH_BAND * UIManager::DEPTH_BAND_SPAN);
}

void SysMsgRoot::ShowMsg(const std::string& text, engine::Color color)
{
    if (!mStack) InitMsgSys();
    // Older messages move before the new one is pushed, so the new one is not moved itself.
    mStack->MoveUpAll();
    mStack->Push(text, color);
}

void SysMsgRoot::Update()
{
    if (mStack) mStack->Update();
}
