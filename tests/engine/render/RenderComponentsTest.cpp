/*
 * Checks that registering the render components lets ComponentRegistry add each of four component
 * types to an object by its name.
 */
#include "engine/core/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/core/dev/RenderMeshTexCtrl.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/MeshFilter.h"
#include "engine/core/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderComponentsTest : public EngineFixture {};

}  // namespace

TEST_F(RenderComponentsTest, NamesAddTheirComponents)
{
    RenderComponents::Register();
    // Called twice on purpose: a repeated registration must leave the names working.
    RenderComponents::Register();
    GameObject* object = GameObject::Create("Thing");
    // The cast checks the type as well as the success, since it gives null both for a null result
    // and for a component of another class.
    EXPECT_NE(dynamic_cast<Camera*>(ComponentRegistry::Add(*object, "Camera")), nullptr);
    EXPECT_NE(dynamic_cast<MeshFilter*>(ComponentRegistry::Add(*object, "MeshFilter")), nullptr);
    EXPECT_NE(dynamic_cast<MeshRenderer*>(ComponentRegistry::Add(*object, "MeshRenderer")), nullptr);
    EXPECT_NE(dynamic_cast<RenderMeshTexCtrl*>(ComponentRegistry::Add(*object, "RenderMeshTexCtrl")), nullptr);
}
