/*
 * Checks that components can be created from a registered name, and that unknown names, repeated
 * names and invalid registrations each get their own answer. Registration goes through static
 * calls, so the tests remove the names they added.
 */
#include "engine/core/object/ComponentRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::ComponentRegistry;
using engine::GameObject;

class Badge : public engine::Component {};
class Medal : public engine::Component {};

using ComponentRegistryTest = EngineFixture;

TEST_F(ComponentRegistryTest, AddsRegisteredTypesByName)
{
    ASSERT_TRUE(ComponentRegistry::Register<Badge>("Badge"));
    GameObject* object = GameObject::Create();
    engine::Component* added = ComponentRegistry::Add(*object, "Badge");
    EXPECT_NE(dynamic_cast<Badge*>(added), nullptr);
    EXPECT_EQ(object->GetComponent<Badge>(), added);
    // An object already has its transform, so asking for one by name returns that instance.
    EXPECT_EQ(ComponentRegistry::Add(*object, "Transform"), object->transform()) << "no second transform";
    EXPECT_EQ(ComponentRegistry::Add(*object, "Nothing"), nullptr);
    // Only a superset is required, since other component types may be registered as well.
    EXPECT_THAT(ComponentRegistry::Names(), ::testing::IsSupersetOf({"Badge", "Transform"}));

    EXPECT_TRUE(ComponentRegistry::Unregister("Badge"));
    EXPECT_FALSE(ComponentRegistry::IsRegistered("Badge"));
    // Removing a name that is no longer there reports false.
    EXPECT_FALSE(ComponentRegistry::Unregister("Badge"));
}

TEST_F(ComponentRegistryTest, ReplacingWarnsAndEmptyNamesAreRefused)
{
    LogCapture log;
    ComponentRegistry::Register<Badge>("Award");
    ComponentRegistry::Register<Medal>("Award");
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "'Award' was registered before"));
    GameObject* object = GameObject::Create();
    // The later registration wins, so the name now makes a Medal.
    EXPECT_NE(dynamic_cast<Medal*>(ComponentRegistry::Add(*object, "Award")), nullptr);
    EXPECT_FALSE(ComponentRegistry::Register<Badge>(""));
    EXPECT_FALSE(ComponentRegistry::RegisterFactory("Empty", nullptr));
    // The empty name and the null factory log one error each, while the replacement above was only
    // a warning.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    ComponentRegistry::Unregister("Award");
}

}  // namespace
