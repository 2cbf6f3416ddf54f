#pragma once

#include <string>
#include <string_view>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "services/FSMBehaviour.h"
#include "ui/InputController.h"

// Base of every window: ready -> displayed <-> hidden, driven by UI_WND_SHOW and UI_WND_HIDE. A
// displayed window is active and holds a back handler; a ready or hidden one is inactive. Windows
// find their widgets by exact child name in InitWnd, which runs when the window is created. Every
// override calls the base hook.
class UIBehaviour : public FSMBehaviour {
public:
    void Show() { OnEvent(FSMEvent::UI_WND_SHOW); }
    void Hide() { OnEvent(FSMEvent::UI_WND_HIDE); }

    bool IsDisplaying() const { return mIsDisplaying; }
    const std::string& WndTitle() const { return mWndTitle; }

    // The first node of that exact name in the window's subtree (its own node and inactive nodes
    // included), depth first; null when none.
    engine::Transform* FindChildTrans(std::string_view childName) const;
    engine::GameObject* FindChildObj(std::string_view childName) const;
    // Destroys root's children, last first; root stays.
    static void ClearChildren(engine::Transform* root);

    // Whoever destroys a window calls this first.
    void PrepareToBeDestroyed() { ClearWnd(); }
    virtual void ClearWnd();

protected:
    void Awake() override;
    // A window destroyed without ClearWnd still takes its back handler along.
    void OnDestroy() override;

    void InitFiniteStateMachine(FSMMachine::StateEventTable& stateEventDict) override;
    void InitStateFunc(FSMMachine::StateFuncTable& start, FSMMachine::StateFuncTable& update,
                       FSMMachine::StateFuncTable& end) override;
    FSMState GetInitFSMState() override { return FSMState::UI_WND_READY; }

    virtual void InitWnd() {}
    virtual void UpdateFiniteStateMachine(FSMMachine::StateEventTable&) {}
    virtual void UpdateStateFunc(FSMMachine::StateFuncTable&, FSMMachine::StateFuncTable&, FSMMachine::StateFuncTable&)
    {
    }
    virtual void ResetWnd() {}
    virtual void HideWnd() {}

    virtual void OnReady_Start() {}
    virtual void OnReady_Updaet() {}
    virtual void OnReady_End() {}
    virtual void OnDisplay_Start();
    virtual void OnDisplay_Update() {}
    virtual void OnDisplay_End();
    virtual void OnHide_Start();
    virtual void OnHide_Update() {}
    virtual void OnHide_End() {}

    virtual bool ProcessBackAction() { return false; }

    // FindChildTrans, logging the window and the child once when the template lacks it.
    engine::Transform* RequireChildTrans(std::string_view childName) const;
    // The same among the direct children of parent (the window's node when null).
    engine::Transform* RequireDirectChild(std::string_view childName, engine::Transform* parent = nullptr) const;

    // The component of that type on node's object; null for a null node.
    template <class T>
    static T* ComponentOf(engine::Transform* node)
    {
        return node != nullptr ? node->gameObject()->GetComponent<T>() : nullptr;
    }

    engine::Transform* mTransRef = nullptr;
    bool mIsDisplaying = false;
    std::string mWndTitle;
    InputController* inputCtrl = nullptr;

private:
    InputController::BackHandler BackHandler() { return {this, &UIBehaviour::ProcessBackAction}; }
    void LogMissingChild(std::string_view childName) const;
};
