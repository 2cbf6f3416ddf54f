#include <gtest/gtest.h>

#include <memory>

#include "ScreenshotScene.h"
#include "engine/core/ui/UIKit.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "online/cfg/ConfigServer.h"
#include "online/login/LoginManager.h"
#include "online/ui/UIGameLoader.h"
#include "online/ui/UIPay.h"
#include "runtime/zr/utils/Tools.h"
#include "support/CheckedTexts.h"
#include "ui/InputController.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/War/IPayWindow.h"

namespace {

using zr::cfg::ConfigServer;

// The top-up store over the committed template and the game's pay tables, on a 16:9 software screen,
// opened as the head bars open it.
class StoreScreenshotTest : public ::testing::Test {
protected:
    // Only catalogued texts are shown; made before the fixture is set up, checked after it is torn down.
    CheckedTexts texts;

    void SetUp() override
    {
        ASSERT_TRUE(engine::SdlFontRasterizer::Install(engine::FontLocator::Default()));
        scene = std::make_unique<ScreenshotScene>(640, 360);
        RegisterUIComponents();
        RegisterOnlineComponents();
        InputController::ResetForTest();
        UIManager::ResetForTest();
        ConfigServer::ClearForTest();
        ConfigServer::InitMsgIml();
        LoginManager::ResetForTest();
        LoginManager::Instance()->initUserData(ConfigServer::Parse("{}"));
        LoginManager::Instance()->updateData(ConfigServer::Parse(R"({"user":{"coin":1200,"voucher":5,"voucher2":3}})"));
    }
    void TearDown() override
    {
        UIManager::ResetForTest();
        scene.reset();
        InputController::ResetForTest();
        LoginManager::ResetForTest();
        ConfigServer::ClearForTest();
        zr::utils::Tools::sMsgDic.clear();
        engine::UIKit::ResetForTest();
    }

    // Two frames: anchors and labels settle in the first.
    ::testing::AssertionResult Shot(const char* name)
    {
        scene->Render();
        scene->Render();
        return scene->Match(name);
    }

    std::unique_ptr<ScreenshotScene> scene;
};

TEST_F(StoreScreenshotTest, EachTabWithItsOffers)
{
    const struct {
        int tab;
        const char* shot;
    } tabs[] = {{0, "store_gold_tab"}, {1, "store_voucher_tab"}};
    for (const auto& row : tabs) {
        SCOPED_TRACE(row.shot);
        IPayWindow::Open(row.tab);
        ASSERT_NE(dynamic_cast<UIPay*>(UIManager::Instance().GetWindow(IPayWindow::kWindowName)), nullptr);
        EXPECT_TRUE(Shot(row.shot));
    }
}

}  // namespace
