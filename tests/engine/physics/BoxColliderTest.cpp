/*
 * Checks how a BoxCollider takes its settings from fields and from SetSize, including values it
 * must refuse.
 */
#include "engine/core/physics/BoxCollider.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vector3;

using BoxColliderTest = EngineFixture;

TEST_F(BoxColliderTest, FieldsAndSizesAreChecked)
{
    GameObject* object = GameObject::Create("FromFields");
    auto* box = object->AddComponent<BoxCollider>();
    // A two-number centre gets z = 0, and a negative size is stored as its absolute value: -4
    // becomes 4.
    ASSERT_TRUE(box->ApplyFields({{"center", {1, 2}}, {"size", {3, -4, 5}}, {"isTrigger", true}}));
    EXPECT_EQ(box->center(), Vector3(1, 2, 0));
    EXPECT_EQ(box->size(), Vector3(3, 4, 5));
    EXPECT_TRUE(box->isTrigger());
    LogCapture log;
    EXPECT_FALSE(box->ApplyFields({{"size", "big"}}));
    // One NaN component rejects the whole size, so the earlier (3, 4, 5) remains.
    box->SetSize({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    EXPECT_EQ(box->size(), Vector3(3, 4, 5));
    EXPECT_TRUE(log.Contains("not a number"));
}

}  // namespace
