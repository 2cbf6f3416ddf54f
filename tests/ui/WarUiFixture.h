#pragma once

#include <memory>
#include <vector>

#include "base/ClientEventManager.h"
#include "engine/core/math/Color32.h"
#include "engine/core/render/Graphics.h"
#include "engine/core/render/IImageCodec.h"
#include "support/EngineFixture.h"
#include "ui/InputController.h"
#include "ui/UIManager.h"
#include "ui/War/IHeadLogin.h"

// Every image reads as a 4 x 4 white texture, so the HUD's art loads without a back end.
class StubImageCodec final : public engine::IImageCodec {
public:
    bool Decode(const std::vector<std::uint8_t>&, engine::DecodedImage& out) override
    {
        out.width = 4;
        out.height = 4;
        out.pixels.assign(16, engine::Color32{255, 255, 255, 255});
        return true;
    }
    std::vector<std::uint8_t> EncodePng(const engine::DecodedImage&) override { return {}; }
};

// The committed templates in a fresh engine, a fresh registry and a fresh head-bar login.
class WarUiFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Graphics::SetImageCodec(&mCodec);
        InputController::ResetForTest();
        UIManager::ResetForTest();
        ClientEventManager::ResetForTest();
        IHeadLogin::Install(login);
    }
    void TearDown() override
    {
        UIManager::ResetForTest();
        EngineFixture::TearDown();
        IHeadLogin::Install(nullptr);
        InputController::ResetForTest();
        ClientEventManager::ResetForTest();
        engine::Graphics::SetImageCodec(nullptr);
    }

    UIManager& ui() { return UIManager::Instance(); }

    std::shared_ptr<FakeHeadLogin> login = std::make_shared<FakeHeadLogin>();

private:
    StubImageCodec mCodec;
};
