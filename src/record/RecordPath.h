#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/DataRef.h"

// Options of the JSON path queries (SelectToken, SelectTokens).
struct JsonSelectSettings {
    // A step that matches nothing throws instead of giving no record.
    bool ErrorWhenNoMatch = false;
};

// A JSON path over records, in the usual notation: an optional root sign ("$", or "@" for the
// current record), member steps (".name", "['name']", "['a','b']", ".*"), the recursive step
// ("..name", "..*"), element steps ("[0]", "[0,2]", "[*]"), slices ("[start:end:step]", negative
// positions counted from the end) and filters over the elements or member values
// ("[?(@.a > 1 && @.b == 'x')]": paths from "@" or "$", literals (numbers, quoted texts, true,
// false, null), == != < <= > >=, !, && and ||, parentheses; a path alone tests that it selects
// something). A comparison holds when some pair of selected values satisfies it: numbers compare
// as numbers, texts ordinally, true/false and null only by equality. Names with spaces or
// operator signs need the quoted form.
//
// Malformed paths throw RecordException (Argument) with messages such as
// "Unexpected character while parsing path: {0}"; with ErrorWhenNoMatch a step that matches
// nothing throws "Property '{0}' does not exist on {1}.", "Index {0} outside the bounds of {1}." and
// the like, {1} being the record's class name.
class RecordPath {
public:
    explicit RecordPath(std::string_view path);

    // Every record the path selects from root (and current), in document order per step.
    std::vector<DataRef> Evaluate(const DataRef& root, const DataRef& current,
                                  const JsonSelectSettings* settings) const;

private:
    struct Filter;
    struct Step {
        enum class Kind { Member, Members, Index, Indexes, Slice, Scan, AllMembers, AllElements, Where };
        Kind kind = Kind::Member;
        std::vector<std::string> names;
        std::vector<std::int32_t> indexes;
        std::optional<std::int32_t> start;
        std::optional<std::int32_t> end;
        std::int32_t step = 1;
        // A scan for every value, not one name.
        bool scanAll = false;
        std::shared_ptr<const Filter> filter;
    };

    RecordPath() = default;
    // The steps up to the end or, for a path inside a filter, up to the first sign that ends it.
    void ParseSteps(bool nested);
    void ParseIndexer();
    std::shared_ptr<const Filter> ParseOr();
    std::shared_ptr<const Filter> ParseAnd();
    std::shared_ptr<const Filter> ParseUnary();
    std::shared_ptr<const Filter> ParseComparison();
    std::shared_ptr<const Filter> ParseOperand();
    bool Accept(std::string_view sign);
    std::string ReadName();
    std::string ReadQuoted();
    std::int32_t ReadInt();
    void SkipSpaces();
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(std::string_view where) const;

    std::vector<DataRef> Run(const DataRef& root, const DataRef& current, bool errors) const;
    static void Apply(const Step& step, const DataRef& root, const DataRef& record, bool errors,
                      std::vector<DataRef>& out);
    static void Scan(const DataRef& record, const Step& step, std::vector<DataRef>& out, std::int32_t depth);
    static bool Holds(const Filter& filter, const DataRef& root, const DataRef& current);

    std::string mPath;
    std::size_t mPos = 0;
    bool mFromCurrent = false;
    std::vector<Step> mSteps;
};
