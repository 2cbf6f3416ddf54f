#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"
#include "battle/WarSystem/MagicType.h"

// One command item's button on the battle HUD, as the item drives it once per tick.
class IPlayerItemBtn {
public:
    virtual ~IPlayerItemBtn() = default;

    // The cost shown on the button; 0 shows none.
    virtual void UpdateCommandPoint(int cost) = 0;
    virtual void UpdateUIEnable(bool enabled) = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual void SetCtrlLocked(bool locked) = 0;
    // A commander's or a formation's live bar, 0 .. 1.
    virtual void UpdateLiveBar(float normalizedLive) = 0;
    // A formation card: whether its formation lives and masses.
    virtual void UpdateStrategyState(bool living, bool massing) = 0;
    // A spell button's stock.
    virtual void UpdateCount(int count) = 0;
    virtual void ShowTips() = 0;
    virtual void HideTips() = 0;
};

// A button nobody sees: it keeps what it was last told.
class HeadlessPlayerItemBtn : public IPlayerItemBtn {
public:
    void UpdateCommandPoint(int value) override { cost = value; }
    void UpdateUIEnable(bool value) override { enabled = value; }
    void SetSelected(bool value) override { selected = value; }
    void SetCtrlLocked(bool value) override { locked = value; }
    void UpdateLiveBar(float value) override { liveBar = value; }
    void UpdateStrategyState(bool isLiving, bool isMassing) override
    {
        living = isLiving;
        massing = isMassing;
    }
    void UpdateCount(int value) override { count = value; }
    void ShowTips() override { tipsShown = true; }
    void HideTips() override { tipsShown = false; }

    std::int32_t itemId = 0;
    std::string iconName;
    int units = 0;
    int cost = 0;
    bool enabled = false;
    bool selected = false;
    bool locked = false;
    float liveBar = 0.0f;
    bool living = false;
    bool massing = false;
    int count = 0;
    bool tipsShown = false;
};

// What the command items show besides the battle messages (IWarMessages): the HUD's item buttons
// ("UIWar" hands them out in the order they are asked for), the spell cap label, the order sound,
// the spell windows and the floating texts.
class IPlayerItemHud {
public:
    enum class ButtonKind { TROOP, FORMATION, WAR_BASE, MAGIC };

    virtual ~IPlayerItemHud() = default;

    // The presentation in use; never null (the headless one until another is installed).
    static std::shared_ptr<IPlayerItemHud> Instance();
    static void Install(std::shared_ptr<IPlayerItemHud> hud);

    // Null when the HUD has no button for it.
    virtual std::shared_ptr<IPlayerItemBtn> GetItemBtn(ButtonKind kind, std::int32_t itemId,
                                                       const std::string& iconName, int cost, int unitsOrCount) = 0;
    virtual void UpdateMagicItemsLimitationUI(int remained, int cap) = 0;
    // stereo: 1 on the player side, -1 on the opponent side.
    virtual void PlayOrderSuccessSound(int level, float stereo) = 0;
    // "UIGetMoreMagicItems" for that type; true when it is shown, and the battle then pauses
    // until the window resumes it.
    virtual bool ShowGetMoreMagicItemsWnd(MagicType magicType) = 0;
    virtual void ShowHighlightMsg(const std::string& msg) = 0;
    virtual void ShowWarning(const std::string& msg) = 0;
};

// Headless: hands out HeadlessPlayerItemBtn buttons and keeps what it was asked to show.
class HeadlessPlayerItemHud : public IPlayerItemHud {
public:
    std::shared_ptr<IPlayerItemBtn> GetItemBtn(ButtonKind kind, std::int32_t itemId, const std::string& iconName,
                                               int cost, int unitsOrCount) override
    {
        auto btn = std::make_shared<HeadlessPlayerItemBtn>();
        btn->itemId = itemId;
        btn->iconName = iconName;
        btn->cost = cost;
        if (kind == ButtonKind::MAGIC) {
            btn->count = unitsOrCount;
        } else {
            btn->units = unitsOrCount;
        }
        buttons[itemId] = btn;
        buttonOrder.push_back(itemId);
        return btn;
    }
    void UpdateMagicItemsLimitationUI(int remained, int cap) override { limitationUI = {remained, cap}; }
    void PlayOrderSuccessSound(int, float stereo) override { orderSounds.push_back(stereo); }
    // Nobody could close it, so a headless battle does not pause for it.
    bool ShowGetMoreMagicItemsWnd(MagicType magicType) override
    {
        getMoreWnds.push_back(magicType);
        return false;
    }
    void ShowHighlightMsg(const std::string& msg) override { highlights.push_back(msg); }
    void ShowWarning(const std::string& msg) override { warnings.push_back(msg); }

    // Null for an item without a button.
    HeadlessPlayerItemBtn* Btn(std::int32_t itemId) const
    {
        const auto found = buttons.find(itemId);
        return found == buttons.end() ? nullptr : found->second.get();
    }

    std::map<std::int32_t, std::shared_ptr<HeadlessPlayerItemBtn>> buttons;
    std::vector<std::int32_t> buttonOrder;
    std::pair<int, int> limitationUI{0, 0};
    std::vector<float> orderSounds;
    std::vector<MagicType> getMoreWnds;
    std::vector<std::string> highlights;
    std::vector<std::string> warnings;
};

inline std::shared_ptr<IPlayerItemHud> IPlayerItemHud::Instance()
{
    return InterfaceSlot<IPlayerItemHud, HeadlessPlayerItemHud>::Get();
}

inline void IPlayerItemHud::Install(std::shared_ptr<IPlayerItemHud> hud)
{
    InterfaceSlot<IPlayerItemHud, HeadlessPlayerItemHud>::Install(std::move(hud));
}
