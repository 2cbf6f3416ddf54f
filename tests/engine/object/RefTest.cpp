/*
 * Shows that a Ref follows the life of its object: it answers the pointer while the object lives
 * and null afterwards, even when the engine itself is gone. Comparison uses these answers, not the
 * address once stored.
 */
#include "engine/core/object/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Ref;

class Probe : public Component {};

using RefTest = EngineFixture;

TEST_F(RefTest, AnswersNullOnceTheObjectIsDestroyed)
{
    GameObject* object = GameObject::Create();
    Probe* probe = object->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    // A Ref to a derived type converts to one of its base and tracks the same object.
    Ref<Component> base(ref);
    EXPECT_EQ(ref.Get(), probe);
    EXPECT_EQ(ref->gameObject(), object);
    EXPECT_EQ(base.Get(), probe);
    EXPECT_TRUE(ref == probe);
    EXPECT_TRUE(base == Ref<Component>(ref));

    Object::Destroy(object);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == nullptr);
    // Copying and converting a dead Ref must work and yield another one that answers null.
    const Ref<Component> fromDead(ref);
    EXPECT_FALSE(fromDead);
}

TEST_F(RefTest, EqualityComparesTheObjectsAnswered)
{
    GameObject* a = GameObject::Create();
    GameObject* b = GameObject::Create();
    EXPECT_TRUE(Ref<GameObject>(a) == Ref<GameObject>(a));
    EXPECT_FALSE(Ref<GameObject>(a) == Ref<GameObject>(b));
    EXPECT_TRUE(Ref<GameObject>() == Ref<GameObject>(nullptr));

    Ref<GameObject> deadA(a);
    Ref<GameObject> deadB(b);
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    // The two once pointed at different objects, but dead references compare equal.
    EXPECT_TRUE(deadA == deadB) << "both answer null";
    deadA.Reset();
    EXPECT_FALSE(deadA);
}

TEST(RefOutlivingTheEngineTest, AnswersNullAfterShutdown)
{
    // Declared outside the engine's scope so that it is still there after shutdown and can be
    // asked again.
    Ref<GameObject> ref;
    {
        engine::Engine engine;
        ref = Ref<GameObject>(GameObject::Create());
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

}  // namespace
