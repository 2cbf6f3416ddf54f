// The event dispatcher: order, once-listeners, removal and re-entry during a dispatch.
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../record/RecordLog.h"
#include "record/RecordAllocator.h"

namespace {

using runtime::events::EventDispatcher;
using runtime::utils::Callback;

class Listener : public Caller {
public:
    std::string ClassName() const override { return "Listener"; }
};

// The callbacks made by Record keep a pointer to this fixture, so it must stay in place and
// outlive each dispatch that can reach them.
struct Fixture {
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
    std::shared_ptr<Listener> a = std::make_shared<Listener>();
    std::shared_ptr<Listener> b = std::make_shared<Listener>();
    std::vector<std::string> calls;

    // A callback named name on target, recording "name(values...)".
    Callback Record(const std::string& name, const void* target, int params = 0)
    {
        // Only the length matters: it declares how many arguments the callback takes, which
        // decides how far a short argument list is filled up.
        std::vector<runtime::utils::CallbackParam> list(static_cast<std::size_t>(params));
        return Callback(
            name, list,
            [this, name](std::span<const AnyValue> values) {
                std::string text = name + "(";
                for (std::size_t i = 0; i < values.size(); ++i)
                    text += (i ? "," : "") + (values[i].IsNone() ? std::string("null") : values[i].ToString());
                calls.push_back(text + ")");
                return AnyValue();
            },
            target);
    }
};

TEST(EventDispatcherTest, RegistrationRulesAndOrder)
{
    Fixture f;
    const Callback first = f.Record("f", f.a.get());
    const Callback second = f.Record("g", f.a.get());
    f.dispatcher->on("T", f.a, first);
    f.dispatcher->on("T", f.a, second);
    f.dispatcher->on("T", f.a, first);    // same registration: moves to the end
    f.dispatcher->once("T", f.a, first);  // one-shot beside the lasting one
    EXPECT_TRUE(f.dispatcher->SendEvent("T", {}));
    EXPECT_TRUE(f.dispatcher->SendEvent("T", {}));
    // After the third call the order is g, f, and the one-shot f follows. The first send therefore
    // gives g, f, f; the second has lost the one-shot one and gives g, f.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"g()", "f()", "f()", "g()", "f()"}));

    f.calls.clear();
    f.dispatcher->once("U", f.a, first);
    f.dispatcher->on("U", f.a, first);  // a lasting registration clears the one-shot one
    f.dispatcher->SendEvent("U", {});
    // One call, not two: a lasting registration made after a one-shot one replaces it, while the
    // opposite order above keeps both.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"f()"}));
    EXPECT_FALSE(f.dispatcher->SendEvent("none", {}));
}

TEST(EventDispatcherTest, OffMatchesCallerAndOnceOnly)
{
    Fixture f;
    const Callback cb = f.Record("f", nullptr);
    f.dispatcher->on("T", f.a, cb);
    f.dispatcher->on("T", f.b, cb);
    f.dispatcher->once("T", f.b, cb);
    f.dispatcher->off("T", f.b, cb, true);  // only b's one-shot one
    f.dispatcher->SendEvent("T", {});
    // Of the three registrations, the lasting ones of a and b remain, so one event makes two
    // calls.
    EXPECT_EQ(f.calls.size(), 2u);
    f.dispatcher->off("T", nullptr, cb);  // every caller
    EXPECT_FALSE(f.dispatcher->hasListener("T"));
    EXPECT_FALSE(f.dispatcher->SendEvent("T", {}));
}

TEST(EventDispatcherTest, DataFormsAndBoundArguments)
{
    Fixture f;
    // The bound argument comes before the data of the event. The callback declares two parameters,
    // so a missing second value arrives as null.
    f.dispatcher->on("T", f.a, f.Record("two", nullptr, 2), EventDispatcher::Args{AnyValue(std::string("b"))});
    f.dispatcher->SendEvent("T");      // no data: one null after the bound argument
    f.dispatcher->SendEvent("T", {});  // empty list: bound arguments only
    const AnyValue x(7);
    // The span only views x, so x must live until the call returns.
    f.dispatcher->SendEvent("T", std::span<const AnyValue>(&x, 1));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"two(b,null)", "two(b,null)", "two(b,7)"}));
}

TEST(EventDispatcherTest, ChangesDuringADispatch)
{
    Fixture f;
    const Callback later = f.Record("later", nullptr);
    const Callback removed = f.Record("removed", nullptr);
    std::shared_ptr<EventDispatcher> d = f.dispatcher;
    int onceRuns = 0;
    const Callback reentrant(
        "reentrant", {},
        [&](std::span<const AnyValue>) {
            ++onceRuns;
            // The one-shot registration must be gone before its callback runs; otherwise this
            // nested send would call it again without end.
            d->SendEvent("T", {});  // nested dispatch of the same type
            return AnyValue();
        },
        nullptr);
    bool edited = false;
    const Callback editor(
        "editor", {},
        [&](std::span<const AnyValue>) {
            // The editor runs in the nested dispatch, again in the outer one and once more in the
            // later send. The flag limits the edits to its first run.
            if (edited) return AnyValue();
            edited = true;
            d->on("T", f.a, later);         // not called in this dispatch
            d->off("T", nullptr, removed);  // not reached any more
            return AnyValue();
        },
        nullptr);
    d->once("T", f.a, reentrant);
    d->on("T", f.a, editor);
    d->on("T", f.a, removed);
    d->SendEvent("T", {});
    EXPECT_EQ(onceRuns, 1);
    // The nested dispatch ran editor (adding later, removing removed) before the outer one reached them.
    EXPECT_EQ(f.calls, (std::vector<std::string>{}));
    f.calls.clear();
    d->SendEvent("T", {});
    // The one-shot listener is used up, removed is gone and the editor now does nothing, so only
    // the listener added during the last dispatch records a call.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"later()"}));
}

TEST(EventDispatcherTest, DroppingEverythingDuringADispatchStopsItSafely)
{
    Fixture f;
    const Callback next = f.Record("next", nullptr);
    // Watches the lifetime without owning, so it can tell when the dispatcher is really released.
    const std::weak_ptr<EventDispatcher> weak = f.dispatcher;
    const Callback killer(
        "killer", {},
        [&](std::span<const AnyValue>) {
            // The next listener is still waiting in the running dispatch, so its slot has to be
            // emptied in place for the loop to pass over it.
            f.dispatcher->offAll();
            f.dispatcher.reset();  // the last owner goes during its own dispatch
            return AnyValue();
        },
        nullptr);
    f.dispatcher->on("T", f.a, killer);
    f.dispatcher->on("T", f.a, next);
    // A raw pointer adds no owner, so the reset in killer gives up the last one held by the test.
    // The dispatcher has to stay alive until SendEvent is done with its own members.
    EventDispatcher* sender = f.dispatcher.get();
    EXPECT_TRUE(sender->SendEvent("T", {}));
    EXPECT_TRUE(f.calls.empty());  // offAll emptied the slot of next
    EXPECT_TRUE(weak.expired());   // released once the dispatch ended
}

TEST(EventDispatcherTest, ClearEventsReturnsHandlersAndMouseNames)
{
    Fixture f;
    f.dispatcher->on("T", f.a, f.Record("f", nullptr));
    f.dispatcher->on("U", f.a, f.Record("g", nullptr));
    // Read after both registrations, since taking handlers for them may change the pool. The
    // difference of two is then due to clearEvents alone.
    const std::size_t pooled = runtime::utils::Handler::PoolCount();
    f.dispatcher->clearEvents();
    EXPECT_EQ(f.dispatcher->getEvents(), nullptr);
    EXPECT_EQ(runtime::utils::Handler::PoolCount(), pooled + 2);
    EXPECT_TRUE(EventDispatcher::isMouseEvent("click"));
    EXPECT_FALSE(EventDispatcher::isMouseEvent("tap"));
}

TEST(EventDispatcherTest, DebugLinesGoToTheEngineLogAndDebuger)
{
    Fixture f;
    f.dispatcher->debugSign(true);
    RecordLog log;
    f.dispatcher->SendEvent("T", {});  // no table at all
    f.dispatcher->on("T", f.a, f.Record("f", nullptr));
    f.dispatcher->SendEvent("T", {});
    // This callback is built anew, with a different closure. Its name and target are those of the
    // registered one, and that is enough to match.
    f.dispatcher->off("T", nullptr, f.Record("f", nullptr));
    f.dispatcher->on("U", f.a, f.Record("g", nullptr));
    f.dispatcher->offAll();
    // The lines are not in call order: offAll is called last but is expected second. Keep that in
    // mind when adding steps.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"iglore send event:T", "offAll", "_createListenerIml:T 1",
                                                     "SendEvent:T listeners:1", "offIml:T", "_createListenerIml:U 1"}));
}

}  // namespace
