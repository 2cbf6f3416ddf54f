#include "engine/core/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/render/MeshFilter.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MeshRendererTest : public EngineFixture {};

}  // namespace

TEST_F(MeshRendererTest, MaterialIsACopyMadeOnFirstUse)
{
    GameObject* object = GameObject::Create("Quad");
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->material(), nullptr);
    auto shared = std::make_shared<Material>();
    renderer->SetSharedMaterial(shared);
    auto own = renderer->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->material(), own);
    EXPECT_EQ(renderer->sharedMaterial(), own);
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
}

TEST_F(MeshRendererTest, MeshFilterMeshIsAnOwnCopyOfTheSharedOne)
{
    GameObject* object = GameObject::Create("Quad");
    auto* filter = object->AddComponent<MeshFilter>();
    auto shared = std::make_shared<Mesh>("shared");
    shared->SetVertices({{0, 0, 0}});
    filter->SetSharedMesh(shared);
    auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->vertexCount(), 1);
    EXPECT_EQ(filter->mesh(), own);
    own->SetVertices({});
    EXPECT_EQ(shared->vertexCount(), 1);
}

TEST_F(MeshRendererTest, RegistryForgetsDestroyedRenderers)
{
    const std::size_t before = Renderer::All().size();
    GameObject* object = GameObject::Create("Quad");
    object->AddComponent<MeshRenderer>();
    EXPECT_EQ(Renderer::All().size(), before + 1);
    Object::DestroyImmediate(object);
    StepFrames(1);
    EXPECT_EQ(Renderer::All().size(), before);
}
