// The frame walks against a plain model of what they promise: components visited in creation order,
// Start once before the first Update, only the hooks a type has, and changes made by a hook (added,
// destroyed, enabled or disabled components; activated, deactivated or re-parented objects) seen by
// the rest of the same walk as the model says.

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/object/Transform.h"
#include "engine/null/NullBackend.h"

namespace {

using engine::Component;
using engine::FrameHooks;
using engine::GameObject;
using engine::HasHook;
using engine::Object;
using engine::Ref;

using Journal = std::vector<std::string>;

// The first three objects never get a parent, because both Apply methods ignore Reparent for them.
// A new parent is always one of these roots or none, so the hierarchy cannot form a cycle.
constexpr int kRoots = 3;
constexpr int kObjects = 6;  // the last three start as children of the roots and may move

constexpr std::array kHookSets = {
    FrameHooks::All,
    FrameHooks::Update,
    FrameHooks::LateUpdate,
    FrameHooks::Update | FrameHooks::LateUpdate,
    FrameHooks::Start,
    FrameHooks::None,
    FrameHooks::Start | FrameHooks::LateUpdate,
};

// One change to apply to both sides. Fields that a kind does not use are filled in but ignored.
struct Action {
    enum Kind { Add, Toggle, DestroyNow, DestroyLater, SetActive, Reparent } kind;
    int component;  // the target of Toggle and the destroys
    int object;     // the object of Add, SetActive and Reparent
    int parent;     // Reparent's new parent, -1 for none
    FrameHooks hooks;
};

// The same draws on both sides, so engine and model stay in step while they agree.
Action DrawAction(std::mt19937& random, int componentCount)
{
    // All five values are drawn whatever the kind is, so every action uses the same number of
    // draws. The component count must be above zero because it is a divisor; the test adds
    // components before the first draw.
    Action action{};
    // The divisor must match the number of kinds in Action.
    action.kind = static_cast<Action::Kind>(random() % 6);
    action.component = static_cast<int>(random() % static_cast<unsigned>(componentCount));
    action.object = static_cast<int>(random() % kObjects);
    // Gives -1 to 2, where -1 detaches the object.
    action.parent = static_cast<int>(random() % (kRoots + 1)) - 1;
    action.hooks = kHookSets[random() % kHookSets.size()];
    return action;
}

// Whether a hook acts: one in three do.
bool Acts(std::mt19937& random)
{
    return random() % 3 == 0;
}

// Builds a journal line such as "c3:Update". Both sides use it, so equal events give equal text.
std::string Entry(int component, const char* hook)
{
    return "c" + std::to_string(component) + ":" + hook;
}

class EngineSide;

// A type that overrides exactly the frame hooks it is given; every hook goes into the journal.
class Walker : public Component {
public:
    // The base class gets the hook set to decide what to call, and mOverrides keeps a copy so that
    // Hook can filter by it.
    Walker(EngineSide& side, int id, FrameHooks hooks) : Component(hooks), mSide(side), mId(id), mOverrides(hooks) {}

protected:
    void Start() override { Hook(FrameHooks::Start, "Start"); }
    void Update() override { Hook(FrameHooks::Update, "Update"); }
    void LateUpdate() override { Hook(FrameHooks::LateUpdate, "LateUpdate"); }
    // Defined further down, because the body needs the complete EngineSide.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hook(FrameHooks hook, const char* name);

    EngineSide& mSide;
    int mId;
    FrameHooks mOverrides;
};

// An engine of its own with the objects, and what its components wrote.
class EngineSide {
public:
    // The engine is built in the initializer list, so it exists by the time the body creates
    // objects.
    explicit EngineSide(unsigned seed) : mRandom(seed), mEngine(MakeEngine())
    {
        for (int i = 0; i < kObjects; ++i) mObjects.push_back(GameObject::Create("O" + std::to_string(i)));
        // Objects 3, 4 and 5 start under 0, 1 and 2; the model's constructor sets up the same
        // tree.
        for (int i = kRoots; i < kObjects; ++i) mObjects[i]->transform()->SetParent(mObjects[i - kRoots]->transform());
    }

    void Hooked(int id, const char* hook)
    {
        // The entry is written before any action, so whatever the action causes comes after it in
        // the journal.
        journal.push_back(Entry(id, hook));
        if (Acts(mRandom)) Apply(DrawAction(mRandom, static_cast<int>(mWalkers.size())));
    }

    void Apply(const Action& action)
    {
        // The reference yields null once its walker is destroyed, and the action then has no
        // effect. The slot itself stays, so ids remain valid indexes and the count never shrinks.
        Walker* target = mWalkers.empty() ? nullptr : mWalkers[static_cast<std::size_t>(action.component)].Get();
        switch (action.kind) {
            case Action::Add: {
                const int id = static_cast<int>(mWalkers.size());
                // Takes the slot before the component is made, so its id equals its index in
                // mWalkers.
                mWalkers.emplace_back(nullptr);
                mWalkers.back() = mObjects[action.object]->AddComponent<Walker>(*this, id, action.hooks);
                break;
            }
            case Action::Toggle:
                if (target != nullptr) target->SetEnabled(!target->enabled());
                break;
            case Action::DestroyNow:
                if (target != nullptr) Object::DestroyImmediate(target);
                break;
            case Action::DestroyLater:
                if (target != nullptr) Object::Destroy(target);
                break;
            case Action::SetActive:
                mObjects[action.object]->SetActive(!mObjects[action.object]->activeSelf());
                break;
            case Action::Reparent:
                if (action.object >= kRoots) {
                    mObjects[action.object]->transform()->SetParent(
                        action.parent < 0 ? nullptr : mObjects[action.parent]->transform());
                }
                break;
        }
    }

    void RunFrame() { mEngine->RunFrame(); }
    std::mt19937& random() { return mRandom; }
    int componentCount() const { return static_cast<int>(mWalkers.size()); }

    Journal journal;

private:
    static std::unique_ptr<engine::Engine> MakeEngine()
    {
        // A null backend and a fixed step of 1/60 s keep the frames independent of real time.
        engine::EngineConfig config;
        config.backend = std::make_unique<engine::NullBackend>();
        config.clock = std::make_unique<engine::FixedStepClock>(1.0 / 60.0);
        return std::make_unique<engine::Engine>(std::move(config));
    }

    std::mt19937 mRandom;
    std::vector<GameObject*> mObjects;
    std::vector<Ref<Walker>> mWalkers;
    // Last, so it goes first: its shutdown still writes to the journal.
    std::unique_ptr<engine::Engine> mEngine;
};

void Walker::OnEnable()
{
    mSide.journal.push_back(Entry(mId, "OnEnable"));
}

void Walker::OnDisable()
{
    mSide.journal.push_back(Entry(mId, "OnDisable"));
}

void Walker::Hook(FrameHooks hook, const char* name)
{
    // A call for a hook outside the set leaves no entry and draws no random number, which would
    // otherwise put the two generators out of step.
    if (HasHook(mOverrides, hook)) mSide.Hooked(mId, name);
}

// What the engine promises, written out plainly: one list in creation order walked three times.
class Model {
public:
    explicit Model(unsigned seed) : mRandom(seed)
    {
        for (int i = 0; i < kObjects; ++i) mObjects.push_back({});
        for (int i = kRoots; i < kObjects; ++i) Attach(i, i - kRoots);
    }

    void Frame()
    {
        // The count is taken before the loop, so a component added by a Start hook waits for the
        // next frame. It also misses this frame's updates, as it has not been started.
        const std::size_t count = mComponents.size();
        for (std::size_t i = 0; i < count; ++i) {
            Piece& piece = mComponents[i];
            if (piece.hooks == FrameHooks::None || piece.started || !Live(piece)) continue;
            // Set before the hook runs, so Start cannot come twice. The piece is not used after
            // Hooked, because an Add in there may move the vector's storage.
            piece.started = true;
            if (HasHook(piece.hooks, FrameHooks::Start)) Hooked(static_cast<int>(i), "Start");
        }
        Walk(FrameHooks::Update, "Update");
        Walk(FrameHooks::LateUpdate, "LateUpdate");
        // Delayed destroys take effect after all three walks. Syncing after each one writes
        // OnDisable in the order of the requests: 5 then 2 gives c5 before c2. A component listed
        // twice is harmless, since the second pass changes nothing.
        for (const int doomed : std::exchange(mDoomed, {})) {
            mComponents[static_cast<std::size_t>(doomed)].destroyed = true;
            Sync();
        }
    }

    void Apply(const Action& action)
    {
        Piece* target = mComponents.empty() ? nullptr : &mComponents[static_cast<std::size_t>(action.component)];
        // A destroyed piece keeps its slot but counts as no target, just as the engine side gets
        // null.
        if (target != nullptr && target->destroyed) target = nullptr;
        switch (action.kind) {
            case Action::Add:
                // The new piece starts with live false, so the Sync below writes its OnEnable if
                // its object is active.
                mComponents.push_back({action.object, action.hooks});
                break;
            case Action::Toggle:
                if (target != nullptr) target->enabled = !target->enabled;
                break;
            case Action::DestroyNow:
                if (target != nullptr) target->destroyed = true;
                break;
            case Action::DestroyLater:
                // The piece stays live until the end of the frame and still gets its hooks until
                // then.
                if (target != nullptr) mDoomed.push_back(action.component);
                break;
            case Action::SetActive:
                mObjects[static_cast<std::size_t>(action.object)].activeSelf ^= true;
                break;
            case Action::Reparent:
                if (action.object >= kRoots) Attach(action.object, action.parent);
                break;
        }
        Sync();
    }

    std::mt19937& random() { return mRandom; }
    int componentCount() const { return static_cast<int>(mComponents.size()); }

    Journal journal;

private:
    struct Piece {
        int object;
        FrameHooks hooks;
        bool enabled = true;
        bool started = false;
        bool destroyed = false;
        bool live = false;  // as last told by OnEnable / OnDisable
    };
    // The order of children matters because SyncTree visits them in it, and that order shows in
    // the journal.
    struct Node {
        int parent = -1;
        std::vector<int> children;
        bool activeSelf = true;
    };

    void Hooked(int id, const char* hook)
    {
        journal.push_back(Entry(id, hook));
        if (Acts(mRandom)) Apply(DrawAction(mRandom, static_cast<int>(mComponents.size())));
    }

    void Walk(FrameHooks hook, const char* name)
    {
        const std::size_t count = mComponents.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Piece& piece = mComponents[i];
            // Whether a piece is live is asked when its turn comes, so a change made by an earlier
            // hook in the same walk already counts. The reference is not used after Hooked, which
            // may grow the vector.
            if (HasHook(piece.hooks, hook) && piece.started && Live(piece)) Hooked(static_cast<int>(i), name);
        }
    }

    void Attach(int object, int parent)
    {
        Node& node = mObjects[static_cast<std::size_t>(object)];
        // The child leaves its old list first and goes to the end of the new one, even when the
        // parent stays the same: children 3, 4 with 3 attached again become 4, 3.
        if (node.parent >= 0) std::erase(mObjects[static_cast<std::size_t>(node.parent)].children, object);
        node.parent = parent;
        if (parent >= 0) mObjects[static_cast<std::size_t>(parent)].children.push_back(object);
    }

    bool ActiveInHierarchy(int object) const
    {
        // Climbs to the root; one inactive ancestor is enough to make the object inactive.
        for (int at = object; at >= 0; at = mObjects[static_cast<std::size_t>(at)].parent) {
            if (!mObjects[static_cast<std::size_t>(at)].activeSelf) return false;
        }
        return true;
    }

    bool Live(const Piece& piece) const { return !piece.destroyed && piece.enabled && ActiveInHierarchy(piece.object); }

    // One change reaches one object's subtree; its hooks run depth first, components in creation order.
    void Sync()
    {
        // Starts from each object without a parent, which includes the movable ones while they are
        // detached.
        for (int root = 0; root < kObjects; ++root) {
            if (mObjects[static_cast<std::size_t>(root)].parent < 0) SyncTree(root);
        }
    }

    void SyncTree(int object)
    {
        for (std::size_t i = 0; i < mComponents.size(); ++i) {
            Piece& piece = mComponents[i];
            // Only pieces whose last reported state differs from the present one are handled.
            // Deactivating a root therefore writes one OnDisable for each live component below it
            // and nothing for those already disabled.
            if (piece.object != object || piece.live == Live(piece)) continue;
            piece.live = !piece.live;
            // These two hooks only write to the journal and never draw an action, so the lists
            // being walked cannot change here.
            journal.push_back(Entry(static_cast<int>(i), piece.live ? "OnEnable" : "OnDisable"));
        }
        for (const int child : mObjects[static_cast<std::size_t>(object)].children) SyncTree(child);
    }

    std::mt19937 mRandom;
    std::vector<Node> mObjects;
    std::vector<Piece> mComponents;
    std::vector<int> mDoomed;
};

TEST(FrameWalkModelTest, RandomChangesDuringFramesMatchTheReferenceModel)
{
    for (unsigned round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Each round has its own fixed seed, so a failing round can be repeated exactly.
        const unsigned seed = 7919 * (round + 1);
        EngineSide side(seed);
        Model model(seed);
        // Eight components cover all seven hook sets, with the first set used twice, and every
        // object gets at least one.
        for (int i = 0; i < 8; ++i) {
            const Action add{Action::Add, 0, i % kObjects, 0,
                             kHookSets[static_cast<std::size_t>(i) % kHookSets.size()]};
            side.Apply(add);
            model.Apply(add);
        }
        for (int frame = 0; frame < 30; ++frame) {
            // Changes between frames too.
            for (int i = 0; i < 2; ++i) {
                // Each side draws from its own generator with its own count, so a disagreement
                // also shows up in the actions that follow.
                side.Apply(DrawAction(side.random(), side.componentCount()));
                model.Apply(DrawAction(model.random(), model.componentCount()));
            }
            side.RunFrame();
            model.Frame();
            // The journals hold the whole round so far. The test stops at the first mismatch,
            // because later draws could differ and would say little about the cause.
            ASSERT_EQ(side.journal, model.journal) << "frame " << frame;
        }
    }
}

}  // namespace
