#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/Component.h"

// The hooks that RecordingComponents received, in order, as "label:Hook" ("A:Awake").
class HookJournal {
public:
    void Add(std::string entry) { mEntries.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return mEntries; }
    // The entries so far, and a fresh start.
    std::vector<std::string> Take();
    void Clear() { mEntries.clear(); }

private:
    std::vector<std::string> mEntries;
};

// A component that writes every hook it receives into a journal (shared, so the journal outlives
// the engine's shutdown) and can run an action right after recording a hook.
class RecordingComponent : public engine::Component {
public:
    using Action = std::function<void(RecordingComponent&)>;

    RecordingComponent(std::shared_ptr<HookJournal> journal, std::string label);

    const std::string& label() const { return mLabel; }
    // Replaces the action of that hook ("Update", "OnDestroy", ...).
    void On(const std::string& hook, Action action) { mActions[hook] = std::move(action); }
    int Count(std::string_view hook) const;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override
    {
        Record(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
    }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

private:
    void Record(const std::string& hook);

    std::shared_ptr<HookJournal> mJournal;
    std::string mLabel;
    std::map<std::string, Action, std::less<>> mActions;
    std::map<std::string, int, std::less<>> mCounts;
};
