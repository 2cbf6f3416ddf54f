/*
 * Turns the child nodes of a picker's list into buttons and keeps their look in step with the
 * choice and the star total. Bind collects the widgets and attaches the owner's two callbacks,
 * Update can then run as often as needed, and Unbind detaches the callbacks. The callbacks carry
 * no argument, so a handler asks ClickedName which candidate was hit.
 */
#include "ui/SelectCohorts/UnitPickButtons.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "ui/War/NodeLookup.h"

// Entries are appended, so call Unbind before binding again. A null listRoot leaves the list
// empty, and the other methods then have nothing to work on.
void UnitPickButtons::Bind(engine::Component* owner, engine::Transform* listRoot, Callback<void()> onPick,
                           Callback<void()> onInfos, const StarOf& unlockedStarOf)
{
    mOwner = owner;
    mOnPick = std::move(onPick);
    mOnInfos = std::move(onInfos);
    if (listRoot == nullptr) return;
    for (int i = 0; i < listRoot->childCount(); ++i) {
        engine::Transform* node = listRoot->GetChild(i);
        UnitPickButton button;
        button.TypeName = node->gameObject()->name();
        button.Btn = ComponentAt<engine::UIButton>(node, "Bg");
        button.SelectedObj = ObjectAt(node, "Selected");
        button.LockedObj = ObjectAt(node, "Locked");
        button.InfosBtn = ComponentAt<engine::UIButton>(node, "Infos");
        // Read once here and kept; Update compares the star total with this stored value.
        button.UnlockedStar = unlockedStarOf(button.TypeName);
        if (auto* label = ComponentAt<engine::UILabel>(node, "Locked/StarCountLbl"))
            label->SetText(std::to_string(button.UnlockedStar));
        if (button.Btn != nullptr) engine::EventDelegate::Add(button.Btn->onClick, {owner, mOnPick});
        if (button.InfosBtn != nullptr) engine::EventDelegate::Add(button.InfosBtn->onClick, {owner, mOnInfos});
        mButtons.push_back(button);
    }
}

void UnitPickButtons::Unbind()
{
    for (const UnitPickButton& button : mButtons) {
        // Removal passes the same owner and callback pair that Bind added, which is why both are
        // kept as members.
        if (button.Btn != nullptr) engine::EventDelegate::Remove(button.Btn->onClick, {mOwner, mOnPick});
        if (button.InfosBtn != nullptr) engine::EventDelegate::Remove(button.InfosBtn->onClick, {mOwner, mOnInfos});
    }
    mButtons.clear();
}

void UnitPickButtons::Update(const IsChosen& isChosen, int totalStars) const
{
    for (const UnitPickButton& button : mButtons) {
        const bool chosen = isChosen(button.TypeName);
        // Being chosen wins over being locked. With an unlock at 10 stars, a total of 7 locks the
        // button and 10 opens it, but a chosen one shows just "Selected" even at 7.
        const bool locked = !chosen && totalStars < button.UnlockedStar;
        if (button.Btn != nullptr) button.Btn->SetIsEnabled(!chosen && !locked);
        if (button.SelectedObj != nullptr) button.SelectedObj->SetActive(chosen);
        if (button.LockedObj != nullptr) button.LockedObj->SetActive(locked);
    }
}

// The pointer leads into mButtons, so do not keep it across Bind or Unbind.
const UnitPickButton* UnitPickButtons::Find(const std::string& typeName) const
{
    for (const UnitPickButton& button : mButtons) {
        if (button.TypeName == typeName) return &button;
    }
    return nullptr;
}

std::string UnitPickButtons::ClickedName()
{
    engine::UIButton* clicked = engine::UIButton::current();
    if (clicked == nullptr) return {};
    // "Bg" and "Infos" are direct children of the candidate node, so one step up reaches the node
    // that carries the type name.
    engine::Transform* parent = clicked->transform()->parent();
    return parent != nullptr ? parent->gameObject()->name() : std::string();
}
