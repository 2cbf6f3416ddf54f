#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"

// A parallax layer of the campaign map: whenever the main camera has moved by CAM_POS_TOLERANCE or
// more in x or y since it was last followed, the layer stands at the camera's x and y times
// CamPosDampFactor, at its own starting z.
//
// Fields: "CamPosDampFactor".
class StarPositionCtrl : public engine::Component {
public:
    static constexpr float CAM_POS_TOLERANCE = 0.001f;

    StarPositionCtrl() : engine::Component(engine::FrameHooks::Start | engine::FrameHooks::LateUpdate) {}

    float CamPosDampFactor = 0.0f;

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 lastCamPos;
    float mPosZ = 0.0f;
};

// The circling marker on the current campaign: from where it stood at start it runs a circle of
// radius 1 clockwise from the top, RAD_STEP radians a frame (so frame-rate dependent, as intended).
class SearchingObjCtrl : public engine::Component {
public:
    static constexpr float RAD_STEP = 0.015f;

    SearchingObjCtrl() : engine::Component(engine::FrameHooks::Start | engine::FrameHooks::Update) {}

    float CurRad() const { return curRad; }

protected:
    void Start() override;
    void Update() override;

private:
    float curRad = 0.0f;
    engine::Vector3 basePos;
};

// A campaign's item the scene places on the map, its object named by the campaign's index: when it
// starts, its mesh becomes the left-facing unit quad and its material a copy of MAT_PREF_PATH whose
// "_Color" is black while that campaign lies beyond the current one, else IconColor. A name that is
// not a whole decimal number names no campaign: logged, and the item shows black.
//
// Fields: "IconColor".
class WarSceneSelectionItemCtrl : public engine::Component {
public:
    static constexpr const char* MAT_PREF_PATH = "Materials/SceneResources/WarSceneSelect/WarSceneItem";
    static constexpr const char* COLOR_PROPERTY = "_Color";

    WarSceneSelectionItemCtrl() : engine::Component(engine::FrameHooks::Start) {}

    engine::Color IconColor = engine::Color::white();

    bool ApplyFields(const nlohmann::ordered_json& fields) override;

protected:
    void Start() override;
};
