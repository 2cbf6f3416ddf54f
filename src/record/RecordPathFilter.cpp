// The filter expressions of RecordPath ("[?(...)]"): parsing and evaluation.
#include "record/RecordPath.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "base/Format.h"
#include "record/DValue.h"
#include "record/DataBase.h"

// --- Filters ------------------------------------------------------------------------------------

struct RecordPath::Filter {
    // Path and Literal are operands, not conditions: ParseComparison puts them under an Exists or
    // Compare node, and Holds answers false for a bare one.
    enum class Kind { Or, And, Not, Exists, Compare, Path, Literal };
    Kind kind = Kind::Literal;
    // Set for Compare nodes only, to one of the six signs ParseComparison tries.
    std::string sign;
    // Not and Exists use this child alone and leave the right one null.
    std::shared_ptr<const Filter> left;
    std::shared_ptr<const Filter> right;
    std::shared_ptr<const RecordPath> path;
    DataRef literal;
};

namespace {

bool IsNumberKind(DTokenType type)
{
    return type == DTokenType::Integer || type == DTokenType::Float;
}

// Takes a three-way order (negative, zero, positive); a sign not listed is treated as ">=".
bool CompareSign(int order, std::string_view sign)
{
    if (sign == "==") return order == 0;
    if (sign == "!=") return order != 0;
    if (sign == "<") return order < 0;
    if (sign == "<=") return order <= 0;
    if (sign == ">") return order > 0;
    return order >= 0;
}

// Numbers compare as doubles, so Integer 1 equals Float 1.0. Strings compare with strings, and
// every other pairing knows only equality.
bool CompareValues(const DataRef& a, const DataRef& b, std::string_view sign)
{
    const bool equality = sign == "==" || sign == "!=";
    const DTokenType ta = a->Type();
    const DTokenType tb = b->Type();
    if (IsNumberKind(ta) && IsNumberKind(tb)) {
        const double x = a->DoubleValue();
        const double y = b->DoubleValue();
        // NaN is neither below nor above a number, so without this line the order would come out
        // as 0 and "==" would hold.
        if (std::isnan(x) || std::isnan(y)) return sign == "!=";
        return CompareSign(x < y ? -1 : (x > y ? 1 : 0), sign);
    }
    if (ta == DTokenType::String && tb == DTokenType::String) {
        // Characters are compared one by one, not as numbers: '10' sorts before '9'.
        const int order = a->StringValue().value_or(std::string()).compare(b->StringValue().value_or(std::string()));
        return CompareSign(order < 0 ? -1 : (order > 0 ? 1 : 0), sign);
    }
    // Values without an order fail "<", "<=", ">" and ">=" alike. With different types '5' == 5 is
    // false and '5' != 5 is true.
    if (!equality) return false;
    bool same = false;
    if (ta != tb)
        same = false;
    else if (ta == DTokenType::Boolean)
        same = a->BoolValue() == b->BoolValue();
    else if (ta == DTokenType::Null)
        same = true;
    else
        same = DataBase::DeepEquals(a, b);
    return sign == "==" ? same : !same;
}

}  // namespace

// Moves mPos past the sign only on a match, so callers can try one sign after another. Spaces are
// not skipped here, and a text ending too early is simply no match.
bool RecordPath::Accept(std::string_view sign)
{
    if (mPath.compare(mPos, sign.size(), sign) != 0) return false;
    mPos += sign.size();
    return true;
}

// Each operand is a whole ParseAnd, so "&&" binds tighter: a || b && c becomes Or(a, And(b, c)).
// Repeated signs group to the left, and text that is not "||" is left for the caller, such as a
// closing bracket.
std::shared_ptr<const RecordPath::Filter> RecordPath::ParseOr()
{
    auto left = ParseAnd();
    for (;;) {
        SkipSpaces();
        if (!Accept("||")) return left;
        auto node = std::make_shared<Filter>();
        node->kind = Filter::Kind::Or;
        node->left = std::move(left);
        node->right = ParseAnd();
        left = std::move(node);
    }
}

std::shared_ptr<const RecordPath::Filter> RecordPath::ParseAnd()
{
    auto left = ParseUnary();
    for (;;) {
        SkipSpaces();
        if (!Accept("&&")) return left;
        auto node = std::make_shared<Filter>();
        node->kind = Filter::Kind::And;
        node->left = std::move(left);
        node->right = ParseUnary();
        left = std::move(node);
    }
}

// "!" takes in the whole comparison after it: !@.a == 1 is read as Not(@.a == 1). Brackets start
// again at ParseOr and so hold a full condition.
std::shared_ptr<const RecordPath::Filter> RecordPath::ParseUnary()
{
    SkipSpaces();
    if (Accept("!")) {
        auto node = std::make_shared<Filter>();
        node->kind = Filter::Kind::Not;
        node->left = ParseUnary();
        return node;
    }
    if (Accept("(")) {
        auto inner = ParseOr();
        SkipSpaces();
        if (!Accept(")")) FailAt("filter");
        return inner;
    }
    return ParseComparison();
}

std::shared_ptr<const RecordPath::Filter> RecordPath::ParseComparison()
{
    auto left = ParseOperand();
    SkipSpaces();
    // The two-character signs must come first: with "<" tried before "<=", the "=" would be left
    // over and fail as an operand.
    for (const std::string_view sign : {"==", "!=", "<=", ">=", "<", ">"}) {
        if (!Accept(sign)) continue;
        auto node = std::make_shared<Filter>();
        node->kind = Filter::Kind::Compare;
        node->sign = sign;
        node->left = std::move(left);
        node->right = ParseOperand();
        return node;
    }
    // An operand with no sign after it is a condition by itself.
    auto node = std::make_shared<Filter>();
    node->kind = Filter::Kind::Exists;
    node->left = std::move(left);
    return node;
}

std::shared_ptr<const RecordPath::Filter> RecordPath::ParseOperand()
{
    SkipSpaces();
    if (mPos >= mPath.size()) Fail("Path ended with open query.");
    auto node = std::make_shared<Filter>();
    const char c = mPath[mPos];
    if (c == '@' || c == '$') {
        std::shared_ptr<RecordPath> sub(new RecordPath());
        // The inner path reads the same full text from just after its '@' or '$', so its positions
        // are valid here and mPos can continue where it stopped.
        sub->mPath = mPath;
        sub->mPos = mPos + 1;
        sub->mFromCurrent = c == '@';
        sub->ParseSteps(true);
        mPos = sub->mPos;
        sub->mPath.clear();
        node->kind = Filter::Kind::Path;
        node->path = std::move(sub);
        return node;
    }
    node->kind = Filter::Kind::Literal;
    if (c == '\'' || c == '"') {
        node->literal = DataBase::Parse(NullableText(ReadQuoted()));
    } else if (Accept("true")) {
        node->literal = DataBase::Parse(true);
    } else if (Accept("false")) {
        node->literal = DataBase::Parse(false);
    } else if (Accept("null")) {
        node->literal = DValue::CreateNull();
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0) {
        // Collects every character a number may contain and leaves the checking to from_chars:
        // "1-2" is taken whole, then refused because the conversion stops at the '-'.
        const std::size_t from = mPos;
        ++mPos;
        while (mPos < mPath.size() && (std::isdigit(static_cast<unsigned char>(mPath[mPos])) != 0 ||
                                       std::string_view(".eE+-").find(mPath[mPos]) != std::string_view::npos)) {
            ++mPos;
        }
        const std::string_view text(mPath.data() + from, mPos - from);
        std::int64_t whole = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        // The integer must use up the whole text. "1.5" stops at the point and 9223372036854775808
        // is out of range, so both are read as real numbers below.
        if (error == std::errc() && end == text.data() + text.size()) {
            // The narrower type is used where the number fits; 3000000000 stays 64-bit.
            node->literal = whole >= INT32_MIN && whole <= INT32_MAX ? DataBase::Parse(static_cast<std::int32_t>(whole))
                                                                     : DataBase::Parse(whole);
        } else {
            double real = 0.0;
            const auto [realEnd, realError] = std::from_chars(text.data(), text.data() + text.size(), real);
            if (realError != std::errc() || realEnd != text.data() + text.size()) {
                Fail(Format("Could not read query value: {0}", std::string(text)));
            }
            node->literal = DataBase::Parse(real);
        }
    } else {
        FailAt("query");
    }
    return node;
}

// Walks the tree for one candidate value. Both root and current go down unchanged, since an
// operand's path may start from either.
bool RecordPath::Holds(const Filter& filter, const DataRef& root, const DataRef& current)
{
    // A literal gives exactly one value, a path as many as it finds, possibly none.
    const auto values = [&](const Filter& operand) {
        if (operand.kind == Filter::Kind::Path) return operand.path->Run(root, current, false);
        return std::vector<DataRef>{operand.literal};
    };
    switch (filter.kind) {
        case Filter::Kind::Or:
            return Holds(*filter.left, root, current) || Holds(*filter.right, root, current);
        case Filter::Kind::And:
            return Holds(*filter.left, root, current) && Holds(*filter.right, root, current);
        case Filter::Kind::Not:
            return !Holds(*filter.left, root, current);
        case Filter::Kind::Exists: {
            // A path counts by finding something, not by what it finds, so a member holding false
            // still passes.
            if (filter.left->kind == Filter::Kind::Path) return !values(*filter.left).empty();
            const DataRef& literal = filter.left->literal;
            // The literal false does not hold, while 0 does.
            return !IsNull(literal) && !(literal->Type() == DTokenType::Boolean && !literal->BoolValue());
        }
        // One matching pair is enough: if a path finds 1 and 3, both "== 1" and "!= 1" hold. With
        // no values on one side the result is false even for "!=", so @.a != 1 fails where @.a is
        // missing, but !(@.a == 1) holds.
        case Filter::Kind::Compare: {
            const std::vector<DataRef> left = values(*filter.left);
            const std::vector<DataRef> right = values(*filter.right);
            for (const DataRef& a : left) {
                for (const DataRef& b : right) {
                    if (a && b && CompareValues(a, b, filter.sign)) return true;
                }
            }
            return false;
        }
        case Filter::Kind::Path:
        case Filter::Kind::Literal:
            break;
    }
    return false;
}
