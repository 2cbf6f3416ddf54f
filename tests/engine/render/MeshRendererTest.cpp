/*
 * Covers how renderers and mesh filters hand out their assets, and how a renderer finds what to
 * draw. Asking for material() or mesh() gives the object its own copy of the shared asset, so
 * edits through one object do not reach the others. The last test goes the whole way from filter
 * to renderer to DrawList and counts the indices that arrive, while the filter is missing,
 * present, destroyed and replaced.
 */
#include "engine/core/render/MeshRenderer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/render/Camera.h"
#include "engine/core/render/DrawList.h"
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
    // With no shared material there is nothing to copy, so the answer is null and no default is
    // made.
    EXPECT_EQ(renderer->material(), nullptr);
    auto shared = std::make_shared<Material>();
    renderer->SetSharedMaterial(shared);
    auto own = renderer->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->material(), own);
    // The copy takes the place of the shared material in this renderer, so both getters agree from
    // here on.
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
    // Counted relative to the start, so renderers that already exist do not upset the result.
    const std::size_t before = Renderer::All().size();
    GameObject* object = GameObject::Create("Quad");
    object->AddComponent<MeshRenderer>();
    EXPECT_EQ(Renderer::All().size(), before + 1);
    Object::DestroyImmediate(object);
    StepFrames(1);
    EXPECT_EQ(Renderer::All().size(), before);
}

// The renderer keeps the filter it found; one destroyed and replaced is followed to the new one.
TEST_F(MeshRendererTest, DrawsTheMeshOfTheFilterItsObjectHasNow)
{
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    const Camera* camera = cameraObject->AddComponent<Camera>();
    // Builds a mesh whose triangles share no vertices, so n triangles always give 3n indices. The
    // second one, i = 1, uses indices 3, 4 and 5.
    const auto meshOf = [](int triangles) {
        auto mesh = std::make_shared<Mesh>("strip");
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        for (int i = 0; i < triangles; ++i) {
            const auto x = static_cast<float>(i);
            vertices.insert(vertices.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
            indices.insert(indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
        }
        mesh->SetVertices(vertices);
        mesh->SetTriangles(indices);
        return mesh;
    };
    GameObject* object = GameObject::Create("Strip");
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>());
    const auto indicesDrawn = [&] {
        DrawList list;
        list.Begin(*camera, 64, 64, true);
        renderer->Render(list);
        list.Finish();
        int indices = 0;
        // Summed over all batches, so the result does not depend on how the list groups its draws.
        for (const DrawBatch& batch : list.batches()) indices += batch.indexCount;
        return indices;
    };
    EXPECT_EQ(indicesDrawn(), 0) << "no filter yet";
    auto* first = object->AddComponent<MeshFilter>();
    first->SetSharedMesh(meshOf(1));
    EXPECT_EQ(indicesDrawn(), 3);
    Object::DestroyImmediate(first);
    // No frame is stepped after the destruction, so the renderer has to notice the loss on its
    // very next Render.
    EXPECT_EQ(indicesDrawn(), 0) << "its filter is gone";
    object->AddComponent<MeshFilter>()->SetSharedMesh(meshOf(2));
    // Two triangles give 2 * 3 = 6 indices. The size differs from the first mesh on purpose: a
    // renderer still holding the old one would give 3.
    EXPECT_EQ(indicesDrawn(), 6);
}
