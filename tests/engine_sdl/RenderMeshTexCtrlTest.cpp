/*
 * Runs the mesh capture component frame by frame and checks the PNG it writes as well as the state
 * it leaves the scene in. Starting a capture swaps the target's material at once; the following
 * frames move the target to the capture layer, place the camera over it, write the file and undo
 * the changes. The layer has to be registered before a capturer is built, since its culling mask
 * is looked up by name.
 */
#include "engine/core/dev/RenderMeshTexCtrl.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "ScreenshotScene.h"
#include "engine/core/object/LayerMask.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/MeshRenderer.h"
#include "engine/core/render/Shader.h"
#include "engine/core/resources/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

std::shared_ptr<Material> Solid(Color color)
{
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    material->SetColor(color);
    return material;
}

class RenderMeshTexCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Paths::SetDataFolder(mData.path());
        ASSERT_TRUE(LayerMask::Register(RenderMeshTexCtrl::kLayerName, 8));
    }
    void TearDown() override
    {
        LayerMask::ResetForTest();
        Paths::RestoreSettings(mPaths);
    }

    // The capture object: a camera that sees only the capture layer, 16 world units high.
    RenderMeshTexCtrl* Capturer()
    {
        GameObject* object = GameObject::Create("Capturer");
        // Starting well away from the target makes the later move to it visible; only x and y
        // follow the target, z stays at -10.
        object->transform()->SetPosition({-50, -50, -10});
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(8.0f);
        camera->SetBackgroundColor(Color::clear());
        camera->SetCullingMask(LayerMask::GetMask(RenderMeshTexCtrl::kLayerName));
        return object->AddComponent<RenderMeshTexCtrl>();
    }

    // Taken while the fixture is constructed, before SetUp changes the data folder, so TearDown
    // has the earlier settings to restore.
    Paths::Settings mPaths = Paths::CurrentSettings();
    TempFolder mData;
    ScreenshotScene mScene;
};

}  // namespace

TEST_F(RenderMeshTexCtrlTest, WritesThePictureOfTheTargetAndPutsEverythingBack)
{
    // The red backdrop lies behind the unit and fills the view but stays off the capture layer:
    // were it drawn, the picture's corner would be red, not transparent.
    mScene.AddQuad("Backdrop", 0, 0, 5, 64, 64, Solid(Color::red()));
    auto ownMaterial = Solid(Color::blue());
    GameObject* target = mScene.AddQuad("Unit", 10, 10, 0, 8, 8, ownMaterial);
    RenderMeshTexCtrl* capturer = Capturer();
    // A Ref turns false once its object is destroyed, which the raw capturer pointer cannot tell.
    Ref<GameObject> capturerObject(capturer->gameObject());

    capturer->StartRenderMeshTex(target, Solid(Color::green()), 32);
    EXPECT_EQ(target->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::green());
    mScene.Render();
    EXPECT_EQ(target->layer(), 8);
    EXPECT_EQ(capturerObject->transform()->position(), Vector3(10, 10, -10));
    mScene.Render();
    mScene.Render();

    const std::filesystem::path file = mData.path() / "Src" / "MeshTexes" / "Unit.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto picture = Texture2D::LoadFile(file.string());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 32);
    // 16 world units on 32 pixels make 2 pixels a unit, so the 8-unit quad covers pixels 8 to 23:
    // (16, 16) lies in it, (2, 2) outside.
    EXPECT_EQ(picture->GetPixel32(16, 16), Color32(0, 255, 0)) << "the mesh in the capture material";
    EXPECT_EQ(picture->GetPixel32(2, 2).a, 0) << "only the capture layer is drawn";
    EXPECT_EQ(target->layer(), 0);
    EXPECT_EQ(target->GetComponent<MeshRenderer>()->sharedMaterial(), ownMaterial);
    EXPECT_FALSE(capturerObject) << "the capture object removes itself";
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderMeshTexCtrlTest, NullTargetDoesNothing)
{
    RenderMeshTexCtrl* capturer = Capturer();
    capturer->StartRenderMeshTex(nullptr, Solid(Color::green()), 32);
    // As many frames as the successful capture above is given, so a delayed reaction would show
    // too.
    mScene.Render();
    mScene.Render();
    mScene.Render();
    EXPECT_FALSE(capturer->IsDestroyed());
    EXPECT_FALSE(std::filesystem::exists(mData.path() / "Src"));
}

TEST_F(RenderMeshTexCtrlTest, TargetWithoutMeshRendererIsAnError)
{
    LogCapture log;
    RenderMeshTexCtrl* capturer = Capturer();
    GameObject* empty = GameObject::Create("Empty");
    capturer->StartRenderMeshTex(empty, Solid(Color::green()), 32);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "no mesh renderer"));
    mScene.Render();
    mScene.Render();
    EXPECT_FALSE(std::filesystem::exists(RenderMeshTexCtrl::OutputPath("Empty")));
    // The failed start still counts as this capturer's run, so a second one is turned down with a
    // warning.
    capturer->StartRenderMeshTex(empty, Solid(Color::green()), 32);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "already run"));
}
