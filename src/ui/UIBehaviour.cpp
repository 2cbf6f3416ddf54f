/*
 * Moves a window between its ready, displayed and hidden states and ties activation and the back
 * handler to them. Awake prepares the window, the two tables tell the state machine which event
 * leads where and which hook runs, and the display and hide hooks do the visible work. The lookup
 * helpers at the end serve derived windows that search for their widgets by name.
 */
#include "ui/UIBehaviour.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"

// inputCtrl and mTransRef are set first so that InitWnd overrides can use them; the base Awake
// follows once the widgets are bound.
void UIBehaviour::Awake()
{
    inputCtrl = &InputController::Instance();
    mTransRef = transform();
    InitWnd();
    FSMBehaviour::Awake();
}

void UIBehaviour::OnDestroy()
{
    // The pointer is still null if Awake never ran. The handler may already be gone through
    // ClearWnd or OnDisplay_End, so unregistering has to cope with being repeated.
    if (inputCtrl != nullptr) inputCtrl->UnregisterBackHandler(BackHandler());
    FSMBehaviour::OnDestroy();
}

// There is no entry for showing a displayed window or hiding one that is ready or hidden, and no
// way back to ready. A derived class gets the table last, so it can add or replace entries.
void UIBehaviour::InitFiniteStateMachine(FSMMachine::StateEventTable& stateEventDict)
{
    stateEventDict[FSMState::UI_WND_READY][FSMEvent::UI_WND_SHOW] = FSMState::UI_WND_DISPLAY;
    stateEventDict[FSMState::UI_WND_DISPLAY][FSMEvent::UI_WND_HIDE] = FSMState::UI_WND_HIDE;
    stateEventDict[FSMState::UI_WND_HIDE][FSMEvent::UI_WND_SHOW] = FSMState::UI_WND_DISPLAY;
    UpdateFiniteStateMachine(stateEventDict);
}

void UIBehaviour::InitStateFunc(FSMMachine::StateFuncTable& start, FSMMachine::StateFuncTable& update,
                                FSMMachine::StateFuncTable& end)
{
    start[FSMState::UI_WND_READY] = {this, &UIBehaviour::OnReady_Start};
    update[FSMState::UI_WND_READY] = {this, &UIBehaviour::OnReady_Updaet};
    end[FSMState::UI_WND_READY] = {this, &UIBehaviour::OnReady_End};
    start[FSMState::UI_WND_DISPLAY] = {this, &UIBehaviour::OnDisplay_Start};
    update[FSMState::UI_WND_DISPLAY] = {this, &UIBehaviour::OnDisplay_Update};
    end[FSMState::UI_WND_DISPLAY] = {this, &UIBehaviour::OnDisplay_End};
    start[FSMState::UI_WND_HIDE] = {this, &UIBehaviour::OnHide_Start};
    update[FSMState::UI_WND_HIDE] = {this, &UIBehaviour::OnHide_Update};
    end[FSMState::UI_WND_HIDE] = {this, &UIBehaviour::OnHide_End};
    // Called after the defaults are filled in, so an override can replace one; called earlier, its
    // changes would be overwritten.
    UpdateStateFunc(start, update, end);
}

void UIBehaviour::ClearWnd()
{
    if (inputCtrl != nullptr) inputCtrl->UnregisterBackHandler(BackHandler());
}

void UIBehaviour::OnDisplay_Start()
{
    if (inputCtrl != nullptr) inputCtrl->RegisterBackHandler(BackHandler());
    // Runs before activation, so content can be reset before the window appears. IsDisplaying() is
    // still false at this point.
    ResetWnd();
    gameObject()->SetActive(true);
    mIsDisplaying = true;
}

// The object is still active here, as OnHide_Start is what deactivates it. An override that calls
// this base last, as the pickers do, still sees IsDisplaying() true during its own work.
void UIBehaviour::OnDisplay_End()
{
    if (inputCtrl != nullptr) inputCtrl->UnregisterBackHandler(BackHandler());
    mIsDisplaying = false;
}

void UIBehaviour::OnHide_Start()
{
    // Comes before deactivation, so an override still works on an active window.
    HideWnd();
    gameObject()->SetActive(false);
}

engine::Transform* UIBehaviour::FindChildTrans(std::string_view childName) const
{
    engine::Transform* own = transform();
    if (own == nullptr) return nullptr;
    if (own->gameObject()->name() == childName) return own;
    return own->FindDeep(childName, true);
}

engine::GameObject* UIBehaviour::FindChildObj(std::string_view childName) const
{
    engine::Transform* found = FindChildTrans(childName);
    return found != nullptr ? found->gameObject() : nullptr;
}

void UIBehaviour::ClearChildren(engine::Transform* root)
{
    if (root == nullptr) return;
    // Counting down keeps each index valid whether or not Destroy detaches the child at once: with
    // three children it visits 2, 1, 0.
    for (int i = root->childCount() - 1; i >= 0; --i) engine::Object::Destroy(root->GetChild(i)->gameObject());
}

engine::Transform* UIBehaviour::RequireChildTrans(std::string_view childName) const
{
    engine::Transform* found = FindChildTrans(childName);
    if (found == nullptr) LogMissingChild(childName);
    return found;
}

engine::Transform* UIBehaviour::RequireDirectChild(std::string_view childName, engine::Transform* parent) const
{
    if (parent == nullptr) parent = transform();
    engine::Transform* found = nullptr;
    // Looks one level deep and takes the first match in child order; a node of that name further
    // down does not count.
    for (engine::Transform* child : parent->children()) {
        if (child->gameObject()->name() == childName) {
            found = child;
            break;
        }
    }
    if (found == nullptr) LogMissingChild(childName);
    return found;
}

void UIBehaviour::LogMissingChild(std::string_view childName) const
{
    // Shared by all windows for the whole run and keyed by window name and child name. A second
    // window of the same name missing the same child logs nothing, while another missing child is
    // still reported.
    static std::set<std::pair<std::string, std::string>> logged;
    const std::string window = gameObject()->name();
    if (!logged.emplace(window, std::string(childName)).second) return;
    engine::Log::Error("window template \"" + window + "\" has no child \"" + std::string(childName) + "\"");
}
