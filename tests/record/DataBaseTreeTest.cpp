// The token-tree operations of DataBase: navigation, editing in the parent, annotations.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "record/DValue.h"
#include "record/DataBase.h"
#include "record/LogicData.h"
#include "record/RecordAllocator.h"
#include "record/RecordException.h"
#include "record/SArray.h"

namespace {

// Whitespace is left out, so a single short literal can pin both the content and the order of a
// tree after an edit.
std::string Compact(const DataRef& record)
{
    return record->ToString(Formatting::None);
}

// The id tells apart two annotations of the same type, which a lookup by type alone could not do.
struct Note : RecordAnnotation {
    explicit Note(int id) : id(id) {}
    int id;
};

TEST(DataBaseTreeTest, PathsNameMembersAndPositions)
{
    const auto root = LogicData::parse(R"({"a":{"b":[0,{"c d":1}]}})");
    const DataRef b = root->GetLogicData("a")->GetArray("b");
    // Names are joined by dots and a position goes in brackets straight after its array, so the
    // second item of b under a gives a.b[1].
    EXPECT_EQ(b->Item(1)->Path(), "a.b[1]");
    // The space keeps this name from following a dot, so it is written in brackets and single
    // quotes.
    EXPECT_EQ(b->Item(1)->Item("c d")->Path(), "a.b[1]['c d']");
    EXPECT_EQ(root->Path(), "");
    EXPECT_EQ(DataBase::Parse(1)->Path(), "");
    EXPECT_TRUE(Same(b->Item(1)->Root(), root.get()));
    // A token without a parent is its own root, so Root() answers the token itself and not an
    // empty reference.
    const DataRef alone = DataBase::Parse(1);
    EXPECT_TRUE(Same(alone->Root(), alone));
}

TEST(DataBaseTreeTest, SiblingsAndAncestors)
{
    const auto array = SArray::parse("[1,2,3]");
    const DataRef first = array->Item(0);
    const DataRef last = array->Item(2);
    // At either end of the array the sibling lists are empty, while Next() and Previous() answer a
    // reference that tests false.
    EXPECT_TRUE(first->BeforeSelf().empty());
    EXPECT_TRUE(last->AfterSelf().empty());
    EXPECT_EQ(first->AfterSelf().size(), 2u);
    EXPECT_EQ(last->BeforeSelf().size(), 2u);
    EXPECT_TRUE(Same(first->Next(), array->Item(1)));
    EXPECT_TRUE(Same(last->Previous(), array->Item(1)));
    EXPECT_FALSE(first->Previous());
    const auto data = LogicData::parse(R"({"a":[5]})");
    const DataRef five = data->GetArray("a")->Item(0);
    // The array, its member token, then the object.
    ASSERT_EQ(five->Ancestors().size(), 3u);
    // Ancestors run from the nearest outwards, which puts the root object last.
    EXPECT_TRUE(Same(five->Ancestors().back(), data.get()));
    EXPECT_EQ(five->AncestorsAndSelf().size(), 4u);
}

TEST(DataBaseTreeTest, EditingNeedsAParent)
{
    const auto array = SArray::parse("[1,3]");
    // Both edits go through the parent array: [1,3] becomes [1,2,3], and inserting before position
    // 0 then gives [0,1,2,3].
    array->Item(0)->AddAfterSelf(DataBase::Parse(2));
    array->Item(0)->AddBeforeSelf(DataBase::Parse(0));
    EXPECT_EQ(Compact(array), "[0,1,2,3]");
    // Position 3 holds the value 3. Taking it out leaves position 0 where it was, so the next line
    // turns the 0 into 9.
    array->Item(3)->Remove();
    array->Item(0)->Replace(DataBase::Parse(9));
    EXPECT_EQ(Compact(array), "[9,1,2]");
    // The message is checked too, so the exception is caught by hand, and ADD_FAILURE covers the
    // path on which nothing is thrown.
    try {
        DataBase::Parse(1)->Remove();
        ADD_FAILURE() << "removed without a parent";
    } catch (const RecordException& error) {
        EXPECT_STREQ(error.what(), "The parent is missing.");
    }
    EXPECT_THROW(DataBase::Parse(1)->AddAfterSelf(DataBase::Parse(2)), RecordException);
    // A member stored the fast way has no parent either.
    const auto data = MakeRecord<LogicData>();
    data->SetInt("k", 1);
    EXPECT_THROW(data->Item("k")->Remove(), RecordException);
}

TEST(DataBaseTreeTest, AnnotationsGrowFromOneToArraysAndAreFoundByType)
{
    const DataRef record = DataBase::Parse(1);
    EXPECT_EQ(record->AnnotationSlots(), 0);
    record->AddAnnotation(std::make_shared<Note>(1));
    EXPECT_EQ(record->AnnotationSlots(), 1);
    record->AddAnnotation(std::make_shared<Note>(2));
    EXPECT_EQ(record->AnnotationSlots(), 2);
    // The line information is stored as a third annotation. The slot count is capacity and not the
    // number of entries: it goes 0, 1, 2 and then 4 for three annotations.
    record->SetLineInfo(4, 5);
    EXPECT_EQ(record->AnnotationSlots(), 4);
    // With two notes attached, the single lookup answers the one added first.
    EXPECT_EQ(record->Annotation<Note>()->id, 1);
    EXPECT_EQ(record->Annotations<Note>().size(), 2u);
    // Asking for the base type also matches the line information, hence two notes plus one.
    EXPECT_EQ(record->Annotations<RecordAnnotation>().size(), 3u);
    EXPECT_EQ(record->LineNumber(), 4);
    // Removal goes by type as well, so the line information survives this call and falls to the
    // base type below, which brings the slots back to 0.
    record->RemoveAnnotations<Note>();
    EXPECT_TRUE(record->HasLineInfo());
    record->RemoveAnnotations<RecordAnnotation>();
    EXPECT_FALSE(record->HasLineInfo());
    EXPECT_EQ(record->AnnotationSlots(), 0);
    EXPECT_THROW(record->AddAnnotation(nullptr), RecordException);
}

TEST(DataBaseTreeTest, ReadLineInformationIsAnAnnotationAndIsCopied)
{
    const auto data = LogicData::parse(R"({"k":1})");
    const DataRef value = data->Item("k");
    EXPECT_EQ(value->Annotations<LineInfoAnnotation>().size(), 1u);
    value->AddAnnotation(std::make_shared<Note>(7));
    // The deep clone carries over both the added note and the position recorded by the parser.
    const DataRef copy = data->DeepClone();
    EXPECT_EQ(copy->Item("k")->Annotation<Note>()->id, 7);
    EXPECT_EQ(copy->Item("k")->LinePosition(), value->LinePosition());
    // With the flag false the clone drops both the note and the line information, so no slot is
    // taken.
    const JsonCloneSettings bare{false};
    EXPECT_EQ(data->CloneToken(&bare)->Item("k")->AnnotationSlots(), 0);
    value->RemoveAnnotations<LineInfoAnnotation>();
    EXPECT_FALSE(value->HasLineInfo());
}

TEST(DataBaseTreeTest, TheEqualityComparerFindsDeepEqualRecords)
{
    const auto& comparer = DataBase::EqualityComparer();
    // One comparer type serves as hash and as equality. Deep-equal records must hash alike, or the
    // lookup of a separately parsed record would miss.
    std::unordered_set<DataRef, DataBase::DTokenEqualityComparer, DataBase::DTokenEqualityComparer> set(8, comparer,
                                                                                                        comparer);
    set.insert(LogicData::parse(R"({"a":[1,2]})"));
    EXPECT_EQ(set.count(LogicData::parse(R"({"a":[1,2]})")), 1u);
    // Array order counts, so [2,1] does not match [1,2].
    EXPECT_EQ(set.count(LogicData::parse(R"({"a":[2,1]})")), 0u);
}

}  // namespace
