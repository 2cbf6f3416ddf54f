/*
 * Creates an object whose component logs a message at start, adds one to a counter on each update,
 * and logs the total when the application quits.
 */
#include "app/lib/BootController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"

void BootController::BuildScene()
{
    engine::GameObject* boot = engine::GameObject::Create("Boot");
    boot->AddComponent<BootController>();
}

void BootController::Start()
{
    engine::Log::Info("Boot scene running");
}

void BootController::Update()
{
    ++mFrames;
}

void BootController::OnApplicationQuit()
{
    engine::Log::Info("Boot scene ran " + std::to_string(mFrames) + " frames");
}
