/*
 * Gives each test clean global UI state: SetUp brings up the engine, then installs the stubs and
 * resets the singletons, and TearDown undoes this around the engine's own teardown.
 */
#pragma once

#include <memory>
#include <vector>

#include "base/ClientEventManager.h"
#include "engine/core/math/Color32.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/render/IImageCodec.h"
#include "support/EngineFixture.h"
#include "support/StubImageCodec.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"
#include "ui/War/IHeadLogin.h"

// The committed templates in a fresh engine, a fresh registry and a fresh head-bar login.
class WarUiFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Graphics::SetImageCodec(&mCodec);
        // Reset here as well as in TearDown, so state left by tests outside this fixture cannot
        // leak in.
        InputController::ResetForTest();
        UIManager::ResetForTest();
        ClientEventManager::ResetForTest();
        IHeadLogin::Install(login);
    }
    void TearDown() override
    {
        // Must come before the engine teardown, so the UI is reset while the engine is still up.
        UIManager::ResetForTest();
        EngineFixture::TearDown();
        IHeadLogin::Install(nullptr);
        InputController::ResetForTest();
        ClientEventManager::ResetForTest();
        // mCodec dies with the fixture, so the global pointer to it is cleared here.
        engine::Graphics::SetImageCodec(nullptr);
    }

    UIManager& ui() { return UIManager::Instance(); }

    std::shared_ptr<FakeHeadLogin> login = std::make_shared<FakeHeadLogin>();

private:
    StubImageCodec mCodec;
};
