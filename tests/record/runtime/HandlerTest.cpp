/*
 * Covers the pooled handler that wraps a callback: how bound and passed values are fitted to the
 * declared parameters, how failures are logged, and when a handler goes back to its pool. A
 * one-shot handler recycles itself after running; the others are created with false and handed
 * back through recover. The pool is shared by all tests here, so counts are compared with an
 * earlier reading or the pool is drained first.
 */
#include "record/runtime/Handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../RecordLog.h"
#include "services/Global.h"

using runtime::utils::Callback;
using runtime::utils::CallbackParam;
using runtime::utils::Handler;

namespace {

class Owner : public Caller {};

// A callback recording what it received.
struct Recorder {
    std::vector<std::vector<AnyValue>> calls;
    // The callback returns the running call number and holds a pointer to this recorder, which
    // therefore has to outlive it.
    Callback Make(std::vector<CallbackParam> params)
    {
        return Callback(
            "Record", std::move(params),
            [this](std::span<const AnyValue> v) {
                // The values are copied because the span only refers to storage owned by the
                // caller.
                calls.emplace_back(v.begin(), v.end());
                return AnyValue(static_cast<std::int32_t>(calls.size()));
            },
            this);
    }
};

CallbackParam Param(AnyValue::Kind kind, const char* name, std::optional<AnyValue> def = std::nullopt)
{
    return CallbackParam{name, kind, std::move(def)};
}

TEST(HandlerTest, OneShotHandlerCallsOnceAndReturnsToThePool)
{
    Recorder rec;
    auto handler = Handler::create(nullptr, rec.Make({}));
    // Read after create, since creating a handler may itself take one out of the pool.
    const std::size_t pooled = Handler::PoolCount();
    EXPECT_EQ(handler->run().AsInt32(), 1);
    // The first run already recycled the handler, so this one reaches no callback and gives none.
    EXPECT_TRUE(handler->run().IsNone());
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(Handler::PoolCount(), pooled + 1);
    EXPECT_EQ(handler->_id, 0);
}

TEST(HandlerTest, ArgumentsAreFittedToTheParameterList)
{
    using K = AnyValue::Kind;
    struct Row {
        const char* name;
        std::optional<std::vector<AnyValue>> bound;
        std::vector<AnyValue> data;
        std::vector<AnyValue> expected;
    };
    // The callback declares two integers, the second with default 9. Bound values come first: 1
    // with 2 and 3 gives 1, 2 and drops the 3. A lone 2 is completed to 2, 9, and an empty value
    // in second place also becomes 9.
    const std::vector<Row> rows = {
        {"bound first, surplus dropped",
         std::vector<AnyValue>{AnyValue(1)},
         {AnyValue(2), AnyValue(3)},
         {AnyValue(1), AnyValue(2)}},
        {"missing takes the declared default", std::nullopt, {AnyValue(2)}, {AnyValue(2), AnyValue(9)}},
        {"null takes the declared default", std::nullopt, {AnyValue(5), AnyValue()}, {AnyValue(5), AnyValue(9)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Recorder rec;
        auto handler = Handler::create2(
            nullptr, rec.Make({Param(K::Int32, "Int32"), Param(K::Int32, "Int32", AnyValue(9))}), false, row.bound);
        handler->runWith(row.data);
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0], row.expected);
        handler->recover();
    }
}

TEST(HandlerTest, ParameterlessCallbackIgnoresValues)
{
    Recorder rec;
    auto handler = Handler::create2(rec.Make({}));
    handler->runWith(std::vector<AnyValue>{AnyValue(1), AnyValue(2)});
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_TRUE(rec.calls[0].empty());
    handler->recover();
}

TEST(HandlerTest, FailingCallbackLogsOneLineAndGivesNone)
{
    auto owner = std::make_shared<Owner>();
    const Callback failing("Boom", {Param(AnyValue::Kind::Int32, "Int32")},
                           [](std::span<const AnyValue>) -> AnyValue { throw std::runtime_error("bad"); });
    {
        RecordLog log;
        // Cleared first so that the later check shows the failing call switching it back on.
        Global::showException = false;
        auto handler = Handler::create2(owner, failing, false);
        EXPECT_TRUE(handler->runWith(AnyValue(3)).IsNone());
        EXPECT_TRUE(Global::showException);
        EXPECT_TRUE(log.Has("caller:Owner method:Boom(Int32)  send param:(Int32) \nbad")) << log.Dump();
        handler->recover();
    }
    {
        RecordLog log;
        // The extra text given to create appears as a type part in the log line; the handler from
        // create2 above has no such part.
        auto handler = Handler::create(owner, failing, false, std::nullopt, std::string("click"));
        handler->runWith(AnyValue(3));
        EXPECT_TRUE(log.Has("caller:Owner method:Boom(Int32)  send param:(Int32) type:click\nbad")) << log.Dump();
        handler->recover();
    }
    {
        // A value of the wrong kind fails the call the same way.
        RecordLog log;
        Recorder rec;
        // The text is not converted to an integer: the call fails before the callback's body runs,
        // with a single log line.
        auto handler = Handler::create2(nullptr, rec.Make({Param(AnyValue::Kind::Int32, "Int32")}), false);
        EXPECT_TRUE(handler->runWith(AnyValue(std::string("x"))).IsNone());
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(log.Count(), 1) << log.Dump();
        handler->recover();
    }
}

TEST(HandlerTest, OneShotRecycledAndReissuedByItsCallbackStaysSetUp)
{
    // Drain the pool so the re-created handler is the same object.
    std::vector<std::shared_ptr<Handler>> drained;
    // Each creation takes one handler out, and the vector holds them so that they can be handed
    // back at the end.
    while (Handler::PoolCount() > 0)
        drained.push_back(Handler::create2(Callback("x", {}, [](auto) { return AnyValue(); })));
    std::shared_ptr<Handler> self;
    std::shared_ptr<Handler> reissued;
    Recorder later;
    // The callback recycles the handler that is still running, then create takes that same object
    // from the otherwise empty pool. Once the callback returns, the one-shot cleanup of the outer
    // run must notice this and leave the new setup alone.
    self = Handler::create(nullptr, Callback("Reissue", {}, [&](std::span<const AnyValue>) {
                               self->recover();
                               reissued = Handler::create(nullptr, later.Make({}));
                               return AnyValue();
                           }));
    self->run();
    // Confirms that the object really was reused; otherwise the checks below would prove nothing.
    ASSERT_EQ(reissued.get(), self.get());
    // A second recycling would have reset the id to 0.
    EXPECT_GT(reissued->_id, 0);
    EXPECT_TRUE(static_cast<bool>(reissued->method));
    reissued->recover();
    for (auto& h : drained) h->recover();
}

TEST(HandlerTest, TypedCallbackDeclaresItsParametersAndDefaults)
{
    std::string seen;
    // The parameter kinds come from the template arguments. Defaults go by position: none for the
    // count, "x" for the text.
    const auto callback = Callback::Typed<std::int32_t, std::string>(
        "Show", nullptr, [&](std::int32_t count, const std::string& text) { seen = text + std::to_string(count); },
        {std::nullopt, AnyValue(std::string("x"))});
    EXPECT_EQ(Handler::GetParamInfo(callback.Params()), "Int32,String");
    auto handler = Handler::create2(nullptr, callback, false, std::vector<AnyValue>{AnyValue(2)});
    handler->run();
    EXPECT_EQ(seen, "x2");
    // The bound 2 is kept between runs and still comes first, so the passed text replaces the
    // default.
    handler->runWith(AnyValue(std::string("y")));
    EXPECT_EQ(seen, "y2");
    const auto twice = Callback::Typed<double>("Twice", nullptr, [](double v) { return v * 2; });
    EXPECT_EQ(Handler::CallIml(twice, std::vector<AnyValue>{AnyValue(1.5)}).AsDouble(), 3.0);
    handler->recover();
}

TEST(HandlerTest, EqualCallbacksShareHashes)
{
    int target = 0;
    // The two bodies return different things, so equality must rest on other parts such as the
    // name, which the last check varies.
    const Callback a(
        "Go", {}, [](auto) { return AnyValue(); }, &target);
    const Callback b(
        "Go", {}, [](auto) { return AnyValue(1); }, &target);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == Callback(
                          "Stop", {}, [](auto) { return AnyValue(); }, &target));
}

TEST(HandlerTest, ShowMethodNamesTheCallbackOrNull)
{
    RecordLog log;
    // Built directly and never given a callback, so the log shows null as the method name.
    Handler free;
    free.ShowMethod("oops");
    EXPECT_TRUE(log.Has("method:null -oops")) << log.Dump();
}

}  // namespace
