#include "record/DPropertyKeyedCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "record/DProperty.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordEvents.h"

namespace {

std::shared_ptr<DProperty> Member(const char* name)
{
    return MakeRecord<DProperty>(name, DataBase::Parse(1));
}

TEST(DPropertyKeyedCollectionTest, AFastMemberIsInTheTableOnly)
{
    DPropertyKeyedCollection members;
    auto fast = Member("a");
    members.AddToTable(fast);
    members.AddToTable(Member("a2"));
    EXPECT_EQ(members.Length(), 2);
    EXPECT_EQ(members.TryGetValue("a"), fast.get());
    EXPECT_EQ(members.IndexOfReference(fast.get()), -1);
    EXPECT_EQ(members.ListCount(), 0);
}

TEST(DPropertyKeyedCollectionTest, TheListAndTheTableStayInStep)
{
    DPropertyKeyedCollection members;
    members.ListInsert(0, Member("a"));
    members.ListInsert(1, Member("b"));
    members.ListInsert(0, Member("c"));
    EXPECT_EQ(*members.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(static_cast<const DProperty*>(members.ListAt(0).get())->Name(), "c");
    members.ListRemoveAt(1);  // "a"
    EXPECT_FALSE(members.Contains("a"));
    members.AddToTable(Member("d"));
    EXPECT_EQ(*members.Keys(), (std::vector<std::string>{"d", "b", "c"}));
    // Removing from the table also takes a listed member out of the list.
    members.RemoveFromTable("c");
    EXPECT_EQ(members.ListCount(), 1);
    members.ListReplace(0, Member("e"));
    EXPECT_FALSE(members.Contains("b"));
    EXPECT_EQ(members.Length(), 2);
    members.Clear();
    EXPECT_EQ(members.Length(), 0);
    EXPECT_TRUE(members.Keys()->empty());
}

TEST(DPropertyKeyedCollectionTest, TheNameListIsCachedUntilTheNamesChange)
{
    DPropertyKeyedCollection members;
    members.AddToTable(Member("a"));
    const auto first = members.Keys();
    EXPECT_EQ(members.Keys().get(), first.get());
    members.ReplaceInTable(Member("a"));
    EXPECT_EQ(members.Keys().get(), first.get());
    members.AddToTable(Member("b"));
    EXPECT_NE(members.Keys().get(), first.get());
    EXPECT_EQ(first->size(), 1u);
}

}  // namespace

// An object record under random stores both ways, removals and reads, against a map of its
// members; the side table is used on the way (a listener, extra line annotations), and the
// printed text reads back to the same members and prints the same again.
TEST(DPropertyKeyedCollectionTest, RandomEditsMatchAMapOfTheMembers)
{
    std::mt19937 random(7);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(i % 3 == 0 ? "a_rather_long_member_name_" + std::to_string(i) : "m" + std::to_string(i));
    const auto record = MakeRecord<LogicData>();
    std::map<std::string, std::int32_t> model;
    for (int step = 0; step < 4000; ++step) {
        const std::string& name = names[random() % names.size()];
        const auto value = static_cast<std::int32_t>(random() % 1000);
        switch (random() % 6) {
            case 0:
            case 1:
                record->SetInt(name, value);
                model[name] = value;
                break;
            case 2:
                if (!model.contains(name)) {
                    const DataRef token = DataBase::Parse(value);
                    token->SetLineInfo(step, 1);
                    token->SetLineInfo(step, 2);
                    record->SetEx(name, token);
                    model[name] = value;
                }
                break;
            case 3:
                EXPECT_EQ(record->Remove(name), model.erase(name) == 1) << name << " at step " << step;
                break;
            case 4:
                if (step % 500 == 4) record->AddListChanged([](const DContainer&, const ListChangedEventArgs&) {});
                [[fallthrough]];
            default: {
                const auto found = model.find(name);
                EXPECT_EQ(record->GetInt(name, -1), found == model.end() ? -1 : found->second) << step;
            }
        }
        ASSERT_EQ(record->Count(), static_cast<std::int32_t>(model.size())) << "at step " << step;
        if (step % 250 != 0) continue;
        std::vector<std::string> keys = *record->Keys();
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> expected;
        for (const auto& [key, held] : model) expected.push_back(key);
        EXPECT_EQ(keys, expected) << "at step " << step;
        const std::string text = record->ToString(Formatting::None);
        const auto read = LogicData::parse(text);
        for (const auto& [key, held] : model) EXPECT_EQ(read->GetInt(key, -1), held) << key;
        EXPECT_EQ(read->ToString(Formatting::None), text);
    }
}
