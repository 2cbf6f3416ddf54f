/*
 * Checks the rules that tie a mesh's arrays together: triangles must index existing vertices,
 * float and byte colours mirror each other, and bounds follow the vertices.
 */
#include "engine/core/render/Mesh.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using namespace engine;

TEST(MeshTest, TrianglesMustFitTheVertices)
{
    struct Case {
        const char* name;
        std::vector<int> triangles;
        bool valid;
    };
    // Three vertices are set, so valid indices run from 0 to 2 and 3 is the first one past the
    // end. An empty list is valid.
    const Case cases[] = {
        {"one triangle", {0, 1, 2}, true},          {"no triangles", {}, true},
        {"index past the end", {0, 1, 3}, false},   {"negative index", {0, -1, 2}, false},
        {"not a multiple of three", {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Mesh mesh;
        mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh.SetTriangles(c.triangles);
        EXPECT_EQ(mesh.valid(), c.valid);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.valid ? 0 : 1);
    }
}

TEST(MeshTest, ShrinkingVerticesInvalidatesOldTriangles)
{
    LogCapture log;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    ASSERT_TRUE(mesh.valid());
    // Validity depends on both arrays: with one vertex left, the stored indices 1 and 2 point past
    // the end.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_FALSE(mesh.valid());
}

TEST(MeshTest, ColoursAndBytesStayInStep)
{
    Mesh mesh;
    mesh.SetColors({Color::red(), Color(0.0f, 0.5f, 1.0f, 0.0f)});
    ASSERT_EQ(mesh.colors32().size(), 2u);
    // Bytes are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(mesh.colors32()[1], Color32(0, 128, 255, 0));
    mesh.SetColors32({Color32(255, 255, 0, 255)});
    ASSERT_EQ(mesh.colors().size(), 1u);
    EXPECT_EQ(mesh.colors()[0], Color(1.0f, 1.0f, 0.0f, 1.0f));
}

TEST(MeshTest, BoundsEncloseTheVertices)
{
    Mesh mesh;
    mesh.SetVertices({{-1, 2, 0}, {3, -2, 1}});
    // Halfway between the extremes on each axis, for x (-1 + 3) / 2 = 1.
    EXPECT_EQ(mesh.bounds().center, Vector3(1, 0, 0.5f));
    EXPECT_EQ(mesh.bounds().size(), Vector3(4, 4, 1));
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
}
