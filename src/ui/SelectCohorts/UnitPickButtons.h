#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Transform.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

// The candidates of the troop and commander pickers, laid out in their templates: every child of
// the list node is one candidate named by its TroopType member name, with "Bg" (pick), "Selected",
// "Locked" (holding "StarCountLbl") and "Infos".
struct UnitPickButton {
    std::string TypeName;
    engine::UIButton* Btn = nullptr;
    engine::GameObject* SelectedObj = nullptr;
    engine::GameObject* LockedObj = nullptr;
    engine::UIButton* InfosBtn = nullptr;
    int UnlockedStar = 0;
};

class UnitPickButtons {
public:
    using StarOf = std::function<int(const std::string& typeName)>;
    using IsChosen = std::function<bool(const std::string& typeName)>;

    // Binds every candidate's "Bg" to onPick and "Infos" to onInfos, owned by owner.
    void Bind(engine::Component* owner, engine::Transform* listRoot, Callback<void()> onPick, Callback<void()> onInfos,
              const StarOf& unlockedStarOf);
    void Unbind();

    // Chosen: disabled with "Selected"; else locked (stars below its unlock): disabled with
    // "Locked"; else enabled with neither.
    void Update(const IsChosen& isChosen, int totalStars) const;

    const std::vector<UnitPickButton>& Buttons() const { return mButtons; }
    const UnitPickButton* Find(const std::string& typeName) const;

    // The candidate whose "Bg" or "Infos" is being clicked: the name of the clicked button's
    // parent; empty outside a click or for a button without a parent.
    static std::string ClickedName();

private:
    std::vector<UnitPickButton> mButtons;
    engine::Component* mOwner = nullptr;
    Callback<void()> mOnPick;
    Callback<void()> mOnInfos;
};
