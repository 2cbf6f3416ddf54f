/*
 * Checks how the camera controller moves, zooms, turns and recolours a real camera, one fixed 0.05
 * s frame at a time. SetUp runs the controller's first frame, which records its defaults and
 * starts the first background fade, so each test begins with a controller already at work. Most
 * tests call the controller directly; the last one goes through the shared war camera slot, which
 * TearDown empties. Outer colours come from a fixed list in place of the random choice.
 */
#include "ui/Camera/CameraCtrls.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// A 1280 × 720 camera at (0, 0, -10) of size 10, its controller started.
class CameraCtrlsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        clock().SetStep(kStep);
        object = engine::GameObject::Create("Main Camera");
        object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10.0f);
        ctrls = object->AddComponent<CameraCtrls>();
        // Hands out red, blue, red and so on, and counts the requests in picks. It has to be in
        // place before the first frame, since that frame already asks for a colour.
        ctrls->SetOuterColorSource([this] { return colors[picks++ % colors.size()]; });
        StepFrames();
    }
    void TearDown() override
    {
        IWarCamera::Install(nullptr);
        EngineFixture::TearDown();
    }

    Vector3 Position() const { return object->transform()->position(); }
    float Angle() const { return object->transform()->rotation().ZAngle(); }

    static constexpr double kStep = 0.05;
    engine::GameObject* object = nullptr;
    engine::Camera* camera = nullptr;
    CameraCtrls* ctrls = nullptr;
    std::vector<Color> colors = {Color(1.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 1.0f)};
    std::size_t picks = 0;
};

void ExpectAt(Vector3 actual, Vector3 expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(CameraCtrlsTest, MovesStayInsideTheRectangle)
{
    // The campaign map's rectangle: y pinned to one row.
    const Vector4 strip(8.8f, 343.2f, -8.8f, -8.8f);
    struct Case {
        const char* name;
        Vector3 start;
        Vector2 move;
        Vector3 expected;
    };
    const Case cases[] = {
        {"setting the rectangle moves a camera outside onto its edge", {0, 0, -10}, {0, 0}, {8.8f, -8.8f, -10}},
        {"a move inside keeps y on its row", {100, -8.8f, -10}, {5, 40}, {105, -8.8f, -10}},
        {"a move past the high x end stops there", {340, -8.8f, -10}, {50, -3}, {343.2f, -8.8f, -10}},
        {"a move past the low x end stops there", {10, -8.8f, -10}, {-50, 0}, {8.8f, -8.8f, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object->transform()->SetPosition(c.start);
        // The four numbers are low x, high x, low y and high y. In the third case 340 + 50 = 390
        // is cut to 343.2, and -8.8 - 3 goes back to -8.8, the only y allowed.
        ctrls->SetBoundary(strip);
        ctrls->MoveDirect(c.move);
        ExpectAt(Position(), c.expected);
    }

    ctrls->SetBoundary({-5, 5, -5, 5});
    ctrls->SetCamPos({20, -1, 99});
    ExpectAt(Position(), {5, -1, -10});  // the camera keeps its own z
    Vector3 target(-7, 9, 3);
    // Clamps the vector it is given, in place, and leaves the camera alone: -7 becomes -5, 9
    // becomes 5 and z stays 3.
    ctrls->AdjustTargetPos(target);
    ExpectAt(target, {-5, 5, 3});
    ExpectAt(Position(), {5, -1, -10});

    // An inverted rectangle pins the camera to its low edge rather than failing.
    ctrls->SetBoundary({4, -4, 2, -2});
    // With the limits crossed, the side on which a value falls out decides. x lands far below 4
    // and gets the low limit, 4; y lands far above -2 and gets the high limit, -2.
    ctrls->MoveDirect({-100, 100});
    ExpectAt(Position(), {4, -2, -10});
}

TEST_F(CameraCtrlsTest, ZoomStaysInItsRangeAndTheDefaultIsRestoredUnclamped)
{
    ctrls->SetOrthographicSizeRange(8.0f, 19.2f);
    // The argument is a change, not a new size: 10 - 1000 is raised to 8, and the next call gives
    // 8 + 5.5 = 13.5. SetOrthographicSize below takes the size itself.
    ctrls->UpdateOrthographicSize(-1000.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);
    ctrls->UpdateOrthographicSize(5.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 13.5f);
    ctrls->SetOrthographicSize(40.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 19.2f);
    // The default is clamped when it is set, so 3 is stored as 8. Only giving it back skips the
    // range.
    ctrls->SetDefaultOrthographicSize(3.0f);
    EXPECT_FLOAT_EQ(ctrls->DefaultOrthographicSize(), 8.0f);
    ctrls->SetDefaultOrthographicSize(12.0f);

    // The range shrinks below the default; a reset still gives the default back, unclamped.
    ctrls->SetOrthographicSizeRange(5.0f, 6.0f);
    ctrls->SetBoundary({2, 4, 2, 4});
    // The position is restored unclamped too: (0, 0) lies outside the rectangle from 2 to 4 set
    // just before.
    ctrls->ResetDefault();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.0f);
    ExpectAt(Position(), {0, 0, -10});
}

TEST_F(CameraCtrlsTest, DragFollowsTheFingerAndAPinchChangesTheSize)
{
    // 10 × 16/9 × 2 world units over 1280 pixels.
    const float unitsPerPixel = 10.0f * (1280.0f / 720.0f) * 2.0f / 1280.0f;
    // The camera moves against the drag, so the scene keeps up with the finger. One pixel is 1/36
    // of a unit here, so 64 pixels to the right move the camera about 1.78 units to the left.
    EXPECT_TRUE(ctrls->OnDrag({64, -32, 0}));
    ExpectAt(Position(), {-64 * unitsPerPixel, 32 * unitsPerPixel, -10});

    ctrls->SetOrthographicSizeRange(8.0f, 19.2f);
    EXPECT_TRUE(ctrls->OnZoom(60.0f));  // fingers apart: closer in
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);
    // A pinch changes the size by a thirtieth of its value, with the sign turned: -90 adds 3 and
    // takes 8 to 11. At that rate the 60 above takes 10 down to 8, just the low limit.
    EXPECT_TRUE(ctrls->OnZoom(-90.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 11.0f);
}

TEST_F(CameraCtrlsTest, AShakeAlternatesAboutTheDefaultAngleThenReturnsToIt)
{
    object->transform()->SetRotation(engine::Quaternion::FromZAngle(30.0f));
    // Started again: the default angle is taken when the controller starts.
    engine::Object::DestroyImmediate(ctrls);
    ctrls = object->AddComponent<CameraCtrls>();
    // Keeps the background fade out of this test.
    ctrls->IsDisableFlashColor = true;
    StepFrames();

    const auto run = [this](int frames) {
        std::vector<float> angles;
        for (int i = 0; i < frames; ++i) {
            StepFrames();
            angles.push_back(Angle());
        }
        return angles;
    };
    ctrls->Shake();
    const std::vector<float> first = run(8);
    // Six frames swing 2 degrees to either side of 30, the low side first; from the seventh on the
    // angle is the default again.
    const float expected[] = {28, 32, 28, 32, 28, 32, 30, 30};
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], expected[i], 1e-3f) << "frame " << i;
    EXPECT_FALSE(ctrls->IsShaking());

    // A shake during a shake counts its six frames again.
    ctrls->Shake();
    run(3);
    // Three frames in, the angle is 28 and the next would be 32. The new shake also starts its
    // pattern over, so the next frame gives 28 again.
    ctrls->Shake();
    const std::vector<float> again = run(7);
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_NEAR(again[i], expected[i], 1e-3f) << "frame " << i;
}

TEST_F(CameraCtrlsTest, TheBackgroundFadesFromTheFirstFrameThenHolds)
{
    // SetUp's frame, the controller's first, started the first fade, toward red.
    EXPECT_TRUE(ctrls->IsFlashingColor());
    EXPECT_EQ(picks, 1u);
    // The times below count from here, the end of the first frame. The fade runs for 4.8 s and the
    // colour then holds for 4.8 s, so the next fade begins near 9.6; the checks stand at most 0.1
    // s to either side of these points.
    const double began = engine::Time::timeAsDouble();
    const Color start = camera->backgroundColor();
    const auto runUntil = [this, began](double seconds) {
        while (engine::Time::timeAsDouble() < began + seconds - 1e-6) StepFrames();
    };
    runUntil(2.0);
    const Color midway = camera->backgroundColor();
    EXPECT_GT(midway.r, start.r);
    EXPECT_LT(midway.r, 1.0f);
    runUntil(4.70);
    EXPECT_TRUE(ctrls->IsFlashingColor());
    runUntil(4.80);
    EXPECT_FALSE(ctrls->IsFlashingColor());
    // The fade ends on exactly the target colour, not merely close to it.
    EXPECT_EQ(camera->backgroundColor(), colors[0]);

    // Held 4.8 s from the fade's end, then the next fade toward blue.
    runUntil(9.50);
    EXPECT_FALSE(ctrls->IsFlashingColor());
    EXPECT_EQ(camera->backgroundColor(), colors[0]);
    runUntil(9.70);
    EXPECT_TRUE(ctrls->IsFlashingColor());
    EXPECT_EQ(picks, 2u);
    EXPECT_EQ(ctrls->TargetColor(), colors[1]);

    // Set in the middle of a fade, this leaves the colour where it was; it neither finishes the
    // fade nor goes back.
    ctrls->IsDisableFlashColor = true;
    const Color frozen = camera->backgroundColor();
    runUntil(12.0);
    EXPECT_EQ(camera->backgroundColor(), frozen);
}

TEST_F(CameraCtrlsTest, TheOuterColoursArePickedUniformlyFromTheEngineRandom)
{
    // The fixed seed makes every run draw the same colours. With 200 draws from seven colours,
    // missing one would be extremely unlikely.
    engine::Random::InitState(7);
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 200; ++i) {
        const Color c = CameraCtrls::PickMapOuterColor();
        seen.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.count({245.0f / 255.0f, 105.0f / 255.0f, 192.0f / 255.0f}), 1u);
}

TEST_F(CameraCtrlsTest, TheInstalledWarCameraFollowsEachScenesController)
{
    CameraCtrls::InstallAsWarCamera();
    // The test keeps this one pointer to the end, through the loss of its camera and the arrival
    // of another.
    const std::shared_ptr<IWarCamera> war = IWarCamera::Instance();
    war->SetBoundary({-1, 1, -1, 1});
    war->MoveDirect({5, 5});
    ExpectAt(Position(), {1, 1, -10});
    EXPECT_FLOAT_EQ(war->OrthographicSize(), 10.0f);
    // The camera stands at (1, 1), so that point falls on the middle of the 1280 × 720 screen.
    const Vector3 screen = war->WorldToScreenPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(screen.x, 640.0f);
    EXPECT_FLOAT_EQ(screen.y, 360.0f);

    engine::Object::Destroy(object);
    StepFrames();
    // The battle may still hold the slot's camera: it answers as a still camera, never a dangling one.
    EXPECT_EQ(CameraCtrls::Current(), nullptr);
    war->MoveDirect({2, 0});
    war->Shake();
    EXPECT_FLOAT_EQ(war->OrthographicSize(), 5.0f);

    // The next scene's camera takes the same slot over.
    engine::GameObject* next = engine::GameObject::Create("Main Camera");
    next->AddComponent<engine::Camera>()->SetOrthographicSize(7.0f);
    next->AddComponent<CameraCtrls>();
    // No frame is stepped here: the new controller takes over as soon as it is added.
    EXPECT_FLOAT_EQ(war->OrthographicSize(), 7.0f);
    // The rectangle from -1 to 1 was the old controller's. The new one has none yet, so (3, 4) is
    // reached.
    war->SetCamPos({3, 4, 0});
    ExpectAt(next->transform()->position(), {3, 4, 0});
}

}  // namespace
