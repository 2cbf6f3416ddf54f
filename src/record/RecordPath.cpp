/*
 * Turns the text of a JSON path into a list of steps, then walks records through those steps. The
 * constructor does all the parsing: it moves one position, mPos, forward through mPath, each
 * reader taking over where the last one stopped, and a malformed text throws at once. Run starts
 * with one record and gives the output of each step to the next, while Apply handles one step on
 * one record and Scan does the recursive search. Evaluation only reads the steps, so a built path
 * can be evaluated repeatedly on different records.
 */
#include "record/RecordPath.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "base/Format.h"
#include "record/DataBase.h"
#include "record/RecordException.h"

namespace {

// Errors of the syntax and of strict evaluation both go through here, so callers see a single
// exception kind for either.
[[noreturn]] void Throw(const std::string& message)
{
    throw RecordException(RecordException::Kind::Argument, message);
}

// Deeper than any record the reader accepts; stops a scan of a record that contains itself.
constexpr std::int32_t kMaxScanDepth = 128;

// Names a and b give "'a', 'b'"; used in the error for a step with several names.
std::string QuotedList(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        text += "'" + names[i] + "'";
    }
    return text;
}

// An omitted slice bound shows as "*", so "[:2]" is reported as "* to 2".
std::string Bound(const std::optional<std::int32_t>& value)
{
    return value ? std::to_string(*value) : std::string("*");
}

}  // namespace

// An empty path or a lone "$" leaves no steps, and evaluation then gives the start record itself.
// After a root sign a "." or "[" must follow, so "$name" fails at the n.
RecordPath::RecordPath(std::string_view path) : mPath(path)
{
    SkipSpaces();
    if (mPos < mPath.size() && (mPath[mPos] == '$' || mPath[mPos] == '@')) {
        mFromCurrent = mPath[mPos] == '@';
        ++mPos;
    } else if (mPos < mPath.size() && mPath[mPos] != '.' && mPath[mPos] != '[') {
        // A path may start with a bare member name.
        Step step;
        step.names.push_back(ReadName());
        mSteps.push_back(std::move(step));
    }
    ParseSteps(false);
}

// Expects mPos at the start of a step or at the end of the text. Each round consumes one whole
// step, so "a[0].b" becomes Member a, Index 0, Member b.
void RecordPath::ParseSteps(bool nested)
{
    while (mPos < mPath.size()) {
        const char c = mPath[mPos];
        if (c == '[') {
            ParseIndexer();
        } else if (c == '.') {
            ++mPos;
            // A new step is a Member by default, so the plain ".name" branch sets no kind.
            Step step;
            if (mPos < mPath.size() && mPath[mPos] == '.') {
                ++mPos;
                step.kind = Step::Kind::Scan;
                if (mPos < mPath.size() && mPath[mPos] == '*') {
                    ++mPos;
                    step.scanAll = true;
                } else if (mPos < mPath.size() && mPath[mPos] == '[') {
                    // "..['name']": the scan takes the quoted name.
                    ++mPos;
                    SkipSpaces();
                    // Only a quoted name may follow "..[", so "..[0]" is refused here.
                    if (mPos >= mPath.size() || (mPath[mPos] != '\'' && mPath[mPos] != '"')) FailAt("path indexer");
                    step.names.push_back(ReadQuoted());
                    SkipSpaces();
                    if (mPos >= mPath.size() || mPath[mPos] != ']') Fail("Path ended with open indexer.");
                    ++mPos;
                } else {
                    step.names.push_back(ReadName());
                }
            } else if (mPos < mPath.size() && mPath[mPos] == '*') {
                ++mPos;
                step.kind = Step::Kind::AllMembers;
            } else {
                step.names.push_back(ReadName());
            }
            mSteps.push_back(std::move(step));
        } else if (nested) {
            // The sign is left unconsumed for the filter parser to read. White space ends a nested
            // path too, since this test comes before the one that skips spaces.
            return;  // the filter's own sign
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            // Outside a filter, spaces between steps are ignored: "a .b" reads as "a.b", while "a
            // b" fails at the b.
            SkipSpaces();
        } else {
            FailAt("path");
        }
    }
}

void RecordPath::Fail(const std::string& message) const
{
    Throw(message);
}

// The end of the text is tested first because there is no character left to show. For the path
// "a)" the message ends in "path: )".
void RecordPath::FailAt(std::string_view where) const
{
    if (mPos >= mPath.size()) Fail("Unexpected end while parsing path.");
    Fail(Format("Unexpected character while parsing {0}: {1}", where, std::string(1, mPath[mPos])));
}

void RecordPath::SkipSpaces()
{
    while (mPos < mPath.size() && std::isspace(static_cast<unsigned char>(mPath[mPos])) != 0) ++mPos;
}

// Reads up to white space or a sign in kEnds. Other signs belong to the name, so "a-b" and "a:b"
// are each one name. An empty name is an error, which is how "a." and "a.[0]" are refused.
std::string RecordPath::ReadName()
{
    const std::size_t from = mPos;
    static constexpr std::string_view kEnds = ".[]()=!<>&|,'\"";
    while (mPos < mPath.size() && kEnds.find(mPath[mPos]) == std::string_view::npos &&
           std::isspace(static_cast<unsigned char>(mPath[mPos])) == 0) {
        ++mPos;
    }
    if (mPos == from) FailAt("path");
    return mPath.substr(from, mPos - from);
}

// Expects mPos on the opening quote, which callers check first. The other kind of quote is plain
// text inside, so "it's" in double quotes needs no escape. On return mPos is just past the closing
// quote.
std::string RecordPath::ReadQuoted()
{
    const char quote = mPath[mPos++];
    std::string name;
    while (mPos < mPath.size()) {
        const char c = mPath[mPos++];
        if (c == quote) return name;
        if (c == '\\' && mPos < mPath.size()) {
            const char escaped = mPath[mPos++];
            // Only these four characters may follow a backslash; a sequence such as \n is refused,
            // not turned into a control character.
            if (escaped != '\\' && escaped != '\'' && escaped != '"' && escaped != '/') {
                Fail(Format("Unknown escape character: \\{0}", std::string(1, escaped)));
            }
            name += escaped;
            continue;
        }
        name += c;
    }
    Fail("Path ended with an open string.");
}

std::int32_t RecordPath::ReadInt()
{
    SkipSpaces();
    const std::size_t from = mPos;
    if (mPos < mPath.size() && mPath[mPos] == '-') ++mPos;
    std::int64_t value = 0;
    const std::size_t digits = mPos;
    while (mPos < mPath.size() && std::isdigit(static_cast<unsigned char>(mPath[mPos])) != 0) {
        value = value * 10 + (mPath[mPos] - '0');
        // Tested after every digit, so the 64-bit value cannot overflow however long the number
        // is, and its negation fits the 32-bit result.
        if (value > std::numeric_limits<std::int32_t>::max())
            Fail(Format("Index out of range: {0}", mPath.substr(from)));
        ++mPos;
    }
    // No digit was read, as for a lone "-" or a letter.
    if (mPos == digits) {
        if (mPos >= mPath.size()) Fail("Path ended with open indexer.");
        Fail(Format("Unexpected character while parsing path indexer: {0}", std::string(1, mPath[mPos])));
    }
    SkipSpaces();
    return static_cast<std::int32_t>(mPath[from] == '-' ? -value : value);
}

// Expects mPos on "[" and leaves it just past "]". The first character inside selects the form:
// quoted names, "*", a filter, or numbers.
void RecordPath::ParseIndexer()
{
    ++mPos;  // '['
    SkipSpaces();
    if (mPos >= mPath.size()) Fail("Path ended with open indexer.");
    Step step;
    const char c = mPath[mPos];
    if (c == '\'' || c == '"') {
        for (;;) {
            // After a comma another quoted name is required, so "['a',]" fails on the "]".
            SkipSpaces();
            if (mPos >= mPath.size()) Fail("Path ended with open indexer.");
            if (mPath[mPos] != '\'' && mPath[mPos] != '"') {
                Fail(Format("Unexpected character while parsing path indexer: {0}", std::string(1, mPath[mPos])));
            }
            step.names.push_back(ReadQuoted());
            SkipSpaces();
            if (mPos < mPath.size() && mPath[mPos] == ',') {
                ++mPos;
                continue;
            }
            break;
        }
        // Apply selects the same way for both kinds; they differ in the error text for a record
        // that is not an object.
        step.kind = step.names.size() == 1 ? Step::Kind::Member : Step::Kind::Members;
    } else if (c == '*') {
        ++mPos;
        SkipSpaces();
        step.kind = Step::Kind::AllElements;
    } else if (c == '?') {
        ++mPos;
        SkipSpaces();
        if (!Accept("(")) FailAt("path indexer");
        step.kind = Step::Kind::Where;
        step.filter = ParseOr();
        SkipSpaces();
        if (!Accept(")")) FailAt("filter");
        SkipSpaces();
    } else {
        // Indexes "1,2" or a slice "start:end:step", each part optional in a slice.
        std::vector<std::optional<std::int32_t>> parts;
        bool slice = false;
        std::optional<std::int32_t> current;
        for (;;) {
            SkipSpaces();
            if (mPos >= mPath.size()) Fail("Path ended with open indexer.");
            const char d = mPath[mPos];
            if (d == ':') {
                slice = true;
                // Each colon closes one part, and an empty part stays unset. "[::2]" stores two
                // unset parts here and the 2 after the loop.
                parts.push_back(current);
                current.reset();
                ++mPos;
            } else if (d == ',' && !slice) {
                // A comma needs a number before it, so "[,1]" and "[1,,2]" fail.
                if (!current) Fail("Unexpected character while parsing path indexer: ,");
                step.indexes.push_back(*current);
                current.reset();
                ++mPos;
            } else if (d == ']') {
                break;
            } else if (current) {
                Fail(Format("Unexpected character while parsing path indexer: {0}", std::string(1, d)));
            } else {
                current = ReadInt();
            }
        }
        if (slice) {
            parts.push_back(current);
            // Refuses a fourth part, as in "[1:2:3:4]", and a list mixed with a slice, as in
            // "[1,2:3]".
            if (parts.size() > 3 || !step.indexes.empty()) Fail("Unexpected character while parsing path indexer: :");
            step.kind = Step::Kind::Slice;
            step.start = parts[0];
            step.end = parts.size() > 1 ? parts[1] : std::nullopt;
            if (parts.size() > 2 && parts[2]) {
                // A zero step would never advance the loops in Apply.
                if (*parts[2] == 0) Fail("Step cannot be zero.");
                step.step = *parts[2];
            }
        } else {
            // Catches "[]" and a trailing comma as in "[1,]".
            if (!current) Fail("Array index expected.");
            step.indexes.push_back(*current);
            step.kind = step.indexes.size() == 1 ? Step::Kind::Index : Step::Kind::Indexes;
        }
    }
    if (mPos >= mPath.size() || mPath[mPos] != ']') Fail("Path ended with open indexer.");
    ++mPos;
    mSteps.push_back(std::move(step));
}

// --- Evaluation ---------------------------------------------------------------------------------

std::vector<DataRef> RecordPath::Evaluate(const DataRef& root, const DataRef& current,
                                          const JsonSelectSettings* settings) const
{
    // No settings at all means that steps matching nothing stay silent.
    return Run(root, current, settings != nullptr && settings->ErrorWhenNoMatch);
}

// Results keep the order of the records they came from, and duplicates are not removed. An empty
// start record gives an empty result without an error.
std::vector<DataRef> RecordPath::Run(const DataRef& root, const DataRef& current, bool errors) const
{
    std::vector<DataRef> records;
    if (const DataRef& start = mFromCurrent ? current : root) records.push_back(start);
    for (const Step& step : mSteps) {
        std::vector<DataRef> next;
        for (const DataRef& record : records) Apply(step, root, record, errors, next);
        records = std::move(next);
    }
    return records;
}

// Appends to out, which may already hold results of earlier records in the same step. Errors are
// judged per record: when one record lacks the member, the step throws even if another has it. The
// root serves only the filters.
void RecordPath::Apply(const Step& step, const DataRef& root, const DataRef& record, bool errors,
                       std::vector<DataRef>& out)
{
    const bool isObject = record->Type() == DTokenType::Object;
    const bool isArray = record->Type() == DTokenType::Array;
    switch (step.kind) {
        case Step::Kind::Member:
        case Step::Kind::Members:
            if (!isObject) {
                if (!errors) return;
                if (step.kind == Step::Kind::Member)
                    Throw(Format("Property '{0}' not valid on {1}.", step.names[0], record->ClassName()));
                Throw(Format("Properties {0} not valid on {1}.", QuotedList(step.names), record->ClassName()));
            }
            for (const std::string& name : step.names) {
                // A member whose reference is empty counts as missing, just like an absent key.
                if (DataRef value = record->ContainsKey(name) ? record->Item(std::string_view(name)) : DataRef()) {
                    out.push_back(std::move(value));
                } else if (errors) {
                    Throw(Format("Property '{0}' does not exist on {1}.", name, record->ClassName()));
                }
            }
            return;
        case Step::Kind::AllMembers:
            if (isObject) {
                for (const std::string& name : record->GetEnumerator()) {
                    if (DataRef value = record->Item(std::string_view(name))) out.push_back(std::move(value));
                }
            } else if (isArray) {
                // ".*" on an array gives its elements, as "[*]" does.
                for (const DataRef& element : record->Children()) {
                    if (element) out.push_back(element);
                }
            } else if (errors) {
                Throw(Format("Property '*' not valid on {0}.", record->ClassName()));
            }
            return;
        case Step::Kind::AllElements:
            if (isArray) {
                for (const DataRef& element : record->Children()) {
                    if (element) out.push_back(element);
                }
            } else if (isObject) {
                for (const std::string& name : record->GetEnumerator()) {
                    if (DataRef value = record->Item(std::string_view(name))) out.push_back(std::move(value));
                }
            } else if (errors) {
                Throw(Format("Index * not valid on {0}.", record->ClassName()));
            }
            return;
        case Step::Kind::Index:
        case Step::Kind::Indexes:
            if (!isArray) {
                if (errors) Throw(Format("Index {0} not valid on {1}.", step.indexes[0], record->ClassName()));
                return;
            }
            for (const std::int32_t index : step.indexes) {
                // Negative indexes do not count from the end here, unlike in a slice: "[-1]"
                // selects nothing, or throws when errors are on.
                if (index >= 0 && index < record->Count()) {
                    if (DataRef element = record->Item(index)) out.push_back(std::move(element));
                } else if (errors) {
                    Throw(Format("Index {0} outside the bounds of {1}.", index, record->ClassName()));
                }
            }
            return;
        case Step::Kind::Slice: {
            if (!isArray) {
                if (errors) Throw(Format("Array slice is not valid on {0}.", record->ClassName()));
                return;
            }
            const std::int64_t count = record->Count();
            // With 5 elements, -2 becomes 3. A result still below zero, such as -7 giving -2, is
            // left for the clamp.
            const auto place = [count](std::int64_t value) { return value < 0 ? value + count : value; };
            const std::size_t before = out.size();
            if (step.step > 0) {
                // The start is included and the end excluded. With 5 elements, "[-2:]" runs from 3
                // to 5 and gives elements 3 and 4; "[1:9:2]" has its end cut to 5 and gives 1 and
                // 3.
                const std::int64_t from = std::clamp<std::int64_t>(step.start ? place(*step.start) : 0, 0, count);
                const std::int64_t to = std::clamp<std::int64_t>(step.end ? place(*step.end) : count, 0, count);
                for (std::int64_t i = from; i < to; i += step.step) {
                    if (DataRef element = record->Item(static_cast<std::int32_t>(i))) out.push_back(std::move(element));
                }
            } else {
                // Walking backwards, -1 is the place before the first element, so an omitted end
                // includes element 0: with 5 elements "[::-1]" gives 4 down to 0. A written end of
                // -1 means the last element instead, so "[4:-1:-1]" gives nothing.
                const std::int64_t from =
                    std::clamp<std::int64_t>(step.start ? place(*step.start) : count - 1, -1, count - 1);
                const std::int64_t to = std::clamp<std::int64_t>(step.end ? place(*step.end) : -1, -1, count - 1);
                for (std::int64_t i = from; i > to; i += step.step) {
                    if (DataRef element = record->Item(static_cast<std::int32_t>(i))) out.push_back(std::move(element));
                }
            }
            // Compared with the size at entry, since out can hold elements from other records.
            if (errors && out.size() == before) {
                Throw(Format("Array slice of {0} to {1} returned no results.", Bound(step.start), Bound(step.end)));
            }
            return;
        }
        case Step::Kind::Where: {
            // A record that is neither array nor object has no candidates. A filter step that
            // selects nothing does not throw, even with errors on.
            std::vector<DataRef> candidates;
            if (isArray) {
                candidates = record->Children();
            } else if (isObject) {
                for (const std::string& name : record->GetEnumerator())
                    candidates.push_back(record->Item(std::string_view(name)));
            }
            for (const DataRef& candidate : candidates) {
                if (candidate && Holds(*step.filter, root, candidate)) out.push_back(candidate);
            }
            return;
        }
        case Step::Kind::Scan: {
            const std::size_t before = out.size();
            Scan(record, step, out, 0);
            // "..*" that finds nothing is not an error; a named scan that finds nothing is.
            if (errors && out.size() == before && !step.scanAll) {
                Throw(Format("Property '{0}' does not exist on {1}.", step.names[0], record->ClassName()));
            }
            return;
        }
    }
}

// Visits depth first and adds a value before its descendants; the starting record itself is not
// added. A match is still searched inside, so "..a" on {"a":{"a":1}} gives the outer value, then
// 1. Array elements have no name, so a named scan only passes through them.
void RecordPath::Scan(const DataRef& record, const Step& step, std::vector<DataRef>& out, std::int32_t depth)
{
    // Deeper values are left out silently, without an error.
    if (depth > kMaxScanDepth) return;
    if (record->Type() == DTokenType::Object) {
        for (const std::string& name : record->GetEnumerator()) {
            const DataRef value = record->Item(std::string_view(name));
            if (!value) continue;
            if (step.scanAll || name == step.names[0]) out.push_back(value);
            Scan(value, step, out, depth + 1);
        }
    } else if (record->Type() == DTokenType::Array) {
        for (const DataRef& element : record->Children()) {
            if (!element) continue;
            if (step.scanAll) out.push_back(element);
            Scan(element, step, out, depth + 1);
        }
    }
}
