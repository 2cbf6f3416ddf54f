/*
 * Reads, writes and calls PropertyBase objects by name and checks the result. Profile publishes
 * members and Counter publishes methods, each through a static table that pairs a name with
 * lambdas; the base class is given a name and the lambda casts the PropertyBase back to the
 * concrete class to reach the field. The tests compare the fields as well as the exact lines
 * gathered by RecordLog, because a refused write leaves the field as it was and is explained in
 * the log.
 */
#include "record/PropertyBase.h"

#include <gtest/gtest.h>

#include <array>

#include "RecordLog.h"
#include "record/DataRef.h"
#include "record/MathUtil.h"

namespace {

// A plain class that publishes an int field, a text field and a secret.
class Profile : public PropertyBase {
public:
    std::int32_t level = 1;
    std::string name = "ann";
    std::string password = "old";

    std::span<const NamedMember> PublishedMembers() const override
    {
        // Built on the first call and shared by the Profile objects, so the returned span stays
        // valid after the call. For that reason the lambdas take the object as an argument and do
        // not capture this.
        static const std::array<NamedMember, 3> members = {
            NamedMember{"level", true, [](const PropertyBase& p) { return AnyValue(Self(p).level); },
                        [](PropertyBase& p, const AnyValue& v, std::string&) {
                            // No kind check and no refusal here, unlike TextSetter: a text such as
                            // "many" ends as a stored 0.
                            Self(p).level = v.AsInt32();
                            return true;
                        }},
            NamedMember{"name", false, [](const PropertyBase& p) { return AnyValue(Self(p).name); },
                        TextSetter(&Profile::name)},
            NamedMember{"password", false, [](const PropertyBase& p) { return AnyValue(Self(p).password); },
                        TextSetter(&Profile::password)},
        };
        return members;
    }

private:
    // The cast is unchecked, so a setter from this table may be run on a Profile and on nothing
    // else.
    static Profile& Self(PropertyBase& p) { return static_cast<Profile&>(p); }
    static const Profile& Self(const PropertyBase& p) { return static_cast<const Profile&>(p); }
    // Builds the setter for one text field. The captured pointer to member is tied to no object,
    // so one setter in the static table serves any Profile, and name and password share the same
    // kind check.
    static std::function<bool(PropertyBase&, const AnyValue&, std::string&)> TextSetter(std::string Profile::*field)
    {
        return [field](PropertyBase& p, const AnyValue& v, std::string& error) {
            if (!v.IsString()) {
                // The reason must be filled in before returning false: it becomes the tail of the
                // logged line, and the field is left untouched.
                error = "Object of type '" + v.TypeName() + "' cannot be converted to type 'String'.";
                return false;
            }
            Self(p).*field = v.AsString();
            return true;
        };
    }
};

class PropertyBaseTest : public ::testing::Test {
protected:
    RecordLog log;
    Profile profile;
};

TEST_F(PropertyBaseTest, AnIntMemberStoresTheParsedNumber)
{
    profile.SetValue("level", "42");
    EXPECT_EQ(profile.level, 42);
    EXPECT_EQ(log.Count(), 0);
    profile.SetValue("level", "many");
    // A text that does not parse replaces the earlier 42 with 0; the old number is not kept.
    EXPECT_EQ(profile.level, 0);
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"can't cast:many to int exp:Input string was not in a correct format."});
}

TEST_F(PropertyBaseTest, AValueThatDoesNotFitIsRefusedAndLogged)
{
    // The explicit type decides the logged kind: this is Int64, while the plain 5 below is Int32.
    profile.SetValue("name", std::int64_t{7});
    EXPECT_EQ(profile.name, "ann");
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"class:Profile propertyName: name SetValue:7 valueType:Int64 "
                                       "falied:Object of type 'Int64' cannot be converted to type 'String'."});
    log.Clear();
    profile.SetValue("password", 5);
    // The password's value is logged as ***, while its kind and the reason stay readable.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"class:Profile propertyName: password SetValue:*** valueType:Int32 "
                                       "falied:Object of type 'Int32' cannot be converted to type 'String'."});
    profile.SetValue("name", "bob");
    EXPECT_EQ(profile.name, "bob");
}

TEST_F(PropertyBaseTest, ReadsConvertTheMemberOrGiveTheDefault)
{
    EXPECT_EQ(profile.GetInt("missing", 7), 7);
    EXPECT_EQ(profile.GetInt("level", 0), 1);
    EXPECT_EQ(profile.GetString("name"), "ann");
    EXPECT_EQ(profile.GetFloat("level", 0.0f), 1.0f);
    EXPECT_EQ(profile.GetValueAs<std::string>("name", "x"), "ann");
    EXPECT_EQ(log.Count(), 0);
    // A read by index gives 0 here and not the passed default 7, and logs the class name.
    EXPECT_EQ(profile.GetInt(3, 7), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"没重写:Profile"});
    log.Clear();
    EXPECT_FALSE(profile.GetDataBase("level"));
    // GetValueAs wants the exact kind: level holds an Int32, so asking for Int64 logs a line and
    // gives the default 9. GetFloat above converts the same member without complaint.
    EXPECT_EQ(profile.GetValueAs<std::int64_t>("level", 9), 9);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Can't cast:Int32 to DataBase", "Can't cast:Int32 to Int64"}));
}

TEST_F(PropertyBaseTest, NamesAreExactAndUnknownNamesAreIgnored)
{
    EXPECT_TRUE(profile.hasOwnProperty("level"));
    EXPECT_FALSE(profile.hasOwnProperty("Level"));
    // Writing an unpublished name neither creates an entry nor logs; an entry put into extraInfo
    // is found by the same lookups as a member.
    profile.SetValue("unknown", 3);
    EXPECT_FALSE(profile.hasOwnProperty("unknown"));
    profile.extraInfo()["extra"] = AnyValue(5);
    EXPECT_TRUE(profile.hasOwnProperty("extra"));
    EXPECT_EQ(profile.GetInt("extra", 0), 5);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(profile.ToString(), "Profile");
}

// A plain class that publishes two methods and no members.
class Counter : public PropertyBase {
public:
    std::int32_t count = 0;

    std::span<const NamedMethod> PublishedMethods() const override
    {
        static const std::array<NamedMethod, 2> methods = {
            NamedMethod{"add",
                        [](PropertyBase& p, const std::vector<AnyValue>& args) {
                            auto& self = static_cast<Counter&>(p);
                            // An empty argument list adds one, so calling with 5 and then with
                            // nothing gives 5 and then 6.
                            self.count += args.empty() ? 1 : MathUtil::parseInt(args[0], false, 0);
                            return AnyValue(self.count);
                        }},
            NamedMethod{"reset",
                        [](PropertyBase& p, const std::vector<AnyValue>&) {
                            static_cast<Counter&>(p).count = 0;
                            return AnyValue();
                        }},
        };
        return methods;
    }
};

TEST(PropertyBaseMethodTest, GetMethodFindsAPublishedMethodAndCallsIt)
{
    RecordLog log;
    Counter counter;
    const auto* add = counter.GetMethod("add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->invoke(counter, {AnyValue(std::int32_t{5})}).AsInt32(), 5);
    EXPECT_EQ(add->invoke(counter, {}).AsInt32(), 6);
    EXPECT_TRUE(counter.GetMethod("reset")->invoke(counter, {}).IsNone());
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

TEST(PropertyBaseMethodTest, AMissingMethodIsNullAndLogsOnlyWhenAsked)
{
    struct Case {
        const char* name;
        const char* method;
        bool showLog;
        int lines;
    };
    const Case cases[] = {
        {"unknown name", "remove", true, 1},
        {"case differs", "Add", true, 1},
        {"log off", "remove", false, 0},
    };
    Counter counter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log for each row, so the expected line count covers that row's lookup alone.
        RecordLog log;
        EXPECT_EQ(counter.GetMethod(c.method, c.showLog), nullptr);
        ASSERT_EQ(log.Count(), c.lines) << log.Dump();
        if (c.lines > 0) {
            EXPECT_EQ(log.Lines()[0], "class:" + counter.ClassName() + " not contains Method " + c.method);
        }
    }
}

TEST(PropertyBaseMethodTest, HasMethodAnswersWithoutLogging)
{
    RecordLog log;
    Counter counter;
    Profile profile;
    EXPECT_TRUE(counter.HasMethod("add"));
    EXPECT_FALSE(counter.HasMethod("Add"));
    EXPECT_FALSE(profile.HasMethod("add"));
    // Looks up a published member name, which shows that the two tables are searched separately.
    EXPECT_FALSE(profile.HasMethod("level")) << "a member is not a method";
    EXPECT_EQ(log.Count(), 0) << log.Dump();
}

}  // namespace
