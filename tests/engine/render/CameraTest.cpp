/*
 * Checks the Camera component: conversion between world, viewport and screen points, the choice of
 * main and active cameras, layer culling, and settings read from JSON fields. MakeCamera builds an
 * orthographic camera whose size is half the visible height. Screen points count pixels from the
 * bottom left and carry the depth in front of the camera as z, so a point can be converted back to
 * the world without loss.
 */
#include "engine/core/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/LayerMask.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class CameraTest : public EngineFixture {
protected:
    Camera* MakeCamera(Vector3 position, float size, float zDegrees = 0.0f)
    {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(position);
        // Only a roll about z is offered, which turns the picture without changing the depth of a
        // point.
        object->transform()->SetEulerAngles({0.0f, 0.0f, zDegrees});
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
};

// Compares each component with a tolerance, since conversions there and back collect rounding
// errors.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays)
{
    // The null back end's screen is 1280 × 720.
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        float size;
        float zDegrees;
        Vector3 world;
        Vector3 screen;
    };
    // With size 5 the screen shows 10 units over 720 pixels, or 72 pixels per unit, and half the
    // width is 5 × 1280 / 720, about 8.89 units. In the third case the top edge is at y = -2 + 10
    // = 8, hence screen y 720. In the last, the roll of 90 degrees turns the camera's right
    // towards world +y, so a point 8.89 up lands on the right edge.
    const Case cases[] = {
        {"centre", {0, 0, -10}, 5.0f, 0.0f, {0, 0, 0}, {640, 360, 10}},
        {"top right corner", {0, 0, -10}, 5.0f, 0.0f, {5.0f * 1280.0f / 720.0f, 5, 0}, {1280, 720, 10}},
        {"moved camera", {3, -2, 0}, 10.0f, 0.0f, {3, 8, 60}, {640, 720, 60}},
        {"battlefield depth", {0, 0, 0}, 19.2f, 0.0f, {0, -19.2f, 60}, {640, 0, 60}},
        {"turned camera", {0, 0, -10}, 5.0f, 90.0f, {0, 5.0f * 1280.0f / 720.0f, 0}, {1280, 360, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = MakeCamera(c.cameraPosition, c.size, c.zDegrees);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        // Removes the camera at once, so each case runs with only its own.
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet)
{
    Camera* camera = MakeCamera({0, 0, -10}, 5.0f);
    EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-5f);
    camera->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // At aspect 1 half the width equals half the height, 5, so (5, 5) is the top right corner of
    // the viewport.
    ExpectNear(camera->WorldToViewportPoint({5, 5, 0}), {1, 1, 10});
    camera->ResetAspect();
    EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-5f);
}

TEST_F(CameraTest, ViewportRectLimitsScreenPoints)
{
    Camera* camera = MakeCamera({0, 0, -10}, 5.0f);
    // The right half of the screen: 640 pixels wide from x = 640, so its centre is at 640 + 320 =
    // 960.
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(camera->pixelWidth(), 640.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {960, 360, 10});
    // Out-of-range values are cut to the screen: x rises to 0, the width drops to 1, and from y =
    // 0.5 only a height of 0.5 is left.
    camera->SetRect({-1.0f, 0.5f, 5.0f, 2.0f});
    EXPECT_EQ(camera->rect(), Rect(0.0f, 0.5f, 1.0f, 0.5f));
}

// A size of zero would collapse the visible area to a point. The camera keeps a positive size
// instead, and conversions stay finite.
TEST_F(CameraTest, SizeTooSmallIsRaised)
{
    Camera* camera = MakeCamera({0, 0, 0}, 0.0f);
    EXPECT_GT(camera->orthographicSize(), 0.0f);
    const Vector3 point = camera->ScreenToWorldPoint({100, 100, 1});
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

TEST_F(CameraTest, MainIsTheFirstLiveTaggedCamera)
{
    EXPECT_EQ(Camera::main(), nullptr);
    // Created before the tagged cameras, so it would win if the tag were ignored. It is still live
    // at the end, when main returns null.
    Camera* untagged = MakeCamera({0, 0, 0}, 5.0f);
    Camera* first = MakeCamera({0, 0, 0}, 5.0f);
    first->gameObject()->SetTag(Camera::kMainCameraTag);
    Camera* second = MakeCamera({0, 0, 0}, 5.0f);
    second->gameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), first);
    // A disabled component and an inactive object both take a camera out of the running, and the
    // next tagged one follows.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_NE(untagged, nullptr);
}

TEST_F(CameraTest, AllCamerasAreLiveOnesByDepth)
{
    // Created first but with the higher depth, so the expected order can only come from sorting by
    // ascending depth.
    Camera* ui = MakeCamera({0, 0, 0}, 1.0f);
    ui->SetDepth(5.0f);
    Camera* world = MakeCamera({0, 0, 0}, 1.0f);
    world->SetDepth(-1.0f);
    Camera* off = MakeCamera({0, 0, 0}, 1.0f);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world, ui}));
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera* camera = MakeCamera({0, 0, 0}, 1.0f);
    EXPECT_TRUE(camera->SeesLayer(0));
    EXPECT_TRUE(camera->SeesLayer(31));
    // A new camera sees layers 0 to 31. After this only UI, layer 5, remains, and numbers outside
    // 0..31 count as unseen.
    camera->SetCullingMask(LayerMask::GetMask("UI"));
    EXPECT_TRUE(camera->SeesLayer(5));
    EXPECT_FALSE(camera->SeesLayer(0));
    EXPECT_FALSE(camera->SeesLayer(-1));
    EXPECT_FALSE(camera->SeesLayer(32));
}

TEST_F(CameraTest, FieldsSetTheCamera)
{
    Camera* camera = MakeCamera({0, 0, 0}, 5.0f);
    const auto fields = nlohmann::ordered_json::parse(R"({"orthographicSize": 2, "depth": 3, "clearFlags": "Depth",
        "backgroundColor": "#ff0000", "cullingMask": ["UI", "Default"], "nearClipPlane": -10})");
    EXPECT_TRUE(camera->ApplyFields(fields));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.0f);
    EXPECT_FLOAT_EQ(camera->depth(), 3.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(camera->backgroundColor(), Color::red());
    // Names in the array are combined into one mask, so their order does not matter.
    EXPECT_EQ(camera->cullingMask(), LayerMask::GetMask("UI", "Default"));
    // A negative near plane is kept as given.
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), -10.0f);
}

TEST_F(CameraTest, BadFieldsAreRefused)
{
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"unknown layer", R"({"cullingMask": ["NoSuchLayer"]})"},
        {"mask of the wrong kind", R"({"cullingMask": {"a": 1}})"},
        {"unknown clear flags", R"({"clearFlags": "Sometimes"})"},
        {"size not a number", R"({"orthographicSize": "big"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Camera* camera = MakeCamera({0, 0, 0}, 5.0f);
        EXPECT_FALSE(camera->ApplyFields(nlohmann::ordered_json::parse(c.json)));
        // A refused field leaves the earlier value in place, which matters for the last case,
        // where the size itself is bad.
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    }
}
