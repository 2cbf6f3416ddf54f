/*
 * Runs one floating message through a show, fade-out and hide cycle. The constructor and Reset
 * write the content first and then send the show event; after that, Update drives the state
 * machine, whose state functions set position, alpha and the time of the next change. A text is
 * first tried as an item message, which swaps the plain label for an icon and a count. Widgets are
 * held as Refs and tested at each use, so a missing one is skipped.
 */
#include "ui/War/MsgItemCtrl.h"

#include <charconv>

#include "base/EnumNames.h"
#include "base/Format.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/Time.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "engine/core/ui/UIWidget.h"
#include "ui/War/NodeLookup.h"

// Splits at the first underscore after the prefix, so a type name that itself contains one cannot
// match: its remainder lands in the count and fails the number check.
std::optional<MsgItemCtrl::ItemMsg> MsgItemCtrl::ParseItemMsg(std::string_view text)
{
    const std::string_view prefix = ITEMS_MSG_PREF;
    if (!text.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = text.substr(prefix.size());
    const std::size_t split = rest.find('_');
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view name = rest.substr(0, split);
    const std::string_view count = rest.substr(split + 1);
    const std::optional<MagicType> type = ParseEnumName<MagicType>(name);
    if (!type || count.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
    // The whole count must be one int: "3" and "-3" pass, while "+3", "3x" and a number too large
    // for int are refused. The value is only checked; the returned count keeps its original
    // spelling, so "007" stays "007".
    if (error != std::errc() || end != count.data() + count.size()) return std::nullopt;
    return ItemMsg{*type, std::string(name), std::string(count)};
}

// Built once on first use and shared by all messages, since it holds only transitions and member
// functions; the state itself lives in each mFsm. A message that is showing or fading has no
// transition for the show event, so a new text then does not restart its timer.
const FSMTableOf<MsgItemCtrl>& MsgItemCtrl::Table()
{
    static const FSMTableOf<MsgItemCtrl> table = [] {
        FSMTableOf<MsgItemCtrl> t;
        t.AddTransitions({{FSMState::UI_MSG_SHOW, FSMEvent::UI_MSG_FADE_OUT, FSMState::UI_MSG_FADE_OUT},
                          {FSMState::UI_MSG_FADE_OUT, FSMEvent::UI_MSG_HIDE, FSMState::UI_MSG_HIDE},
                          {FSMState::UI_MSG_HIDE, FSMEvent::UI_MSG_SHOW, FSMState::UI_MSG_SHOW}});
        t.SetFunctions<&MsgItemCtrl::OnShow_Start, &MsgItemCtrl::OnShow_Update, &MsgItemCtrl::Nothing>(
            FSMState::UI_MSG_SHOW);
        t.SetFunctions<&MsgItemCtrl::Nothing, &MsgItemCtrl::OnFadeOut_Update, &MsgItemCtrl::Nothing>(
            FSMState::UI_MSG_FADE_OUT);
        t.SetFunctions<&MsgItemCtrl::OnHide_Start, &MsgItemCtrl::Nothing, &MsgItemCtrl::Nothing>(FSMState::UI_MSG_HIDE);
        return t;
    }();
    return table;
}

MsgItemCtrl::MsgItemCtrl(engine::GameObject* msgObj, engine::Transform* parent, const std::string& msgText,
                         engine::Color color)
    : trans(msgObj != nullptr ? msgObj->transform() : nullptr), mFsm(Table(), *this, FSMState::UI_MSG_HIDE)
{
    engine::Transform* node = trans.Get();
    if (node != nullptr) {
        node->SetParent(parent, false);
        node->SetLocalPosition({0, 0, 0});
        node->SetLocalRotation(engine::Quaternion::identity());
        node->SetLocalScale({1, 1, 1});
        msgObj->SetActive(true);
        widget = msgObj->GetComponent<engine::UIWidget>();
        normalRootObj = ObjectAt(node, "NormalRoot");
        itemsRootObj = ObjectAt(node, "ItemsRoot");
        // Find may return null here; ComponentAt accepts that and yields null.
        text = ComponentAt<engine::UILabel>(node->Find("NormalRoot"), "Lbl");
        countLbl = ComponentAt<engine::UILabel>(node->Find("ItemsRoot"), "CountLbl");
        img = ComponentAt<engine::UITexture>(node->Find("ItemsRoot"), "Img");
    }
    // Both the widget lookups above and this text must come before the show event, because the
    // show state's start already uses the widget.
    UpdateMsgUI(msgText, color);
    // The machine was made parked; showing it runs the show state's start.
    mFsm.OnEvent(FSMEvent::UI_MSG_SHOW);
}

void MsgItemCtrl::Reset(const std::string& msgText, engine::Color color)
{
    UpdateMsgUI(msgText, color);
    mFsm.OnEvent(FSMEvent::UI_MSG_SHOW);
}

// Shifts from the current position, so offsets add up until the next show start puts the message
// back at the origin.
void MsgItemCtrl::MoveUp(float offset)
{
    if (engine::Transform* node = trans.Get()) {
        engine::Vector3 pos = node->localPosition();
        pos.y += offset;
        node->SetLocalPosition(pos);
    }
}

void MsgItemCtrl::Update()
{
    mFsm.OnUpdateCurState();
}

void MsgItemCtrl::UpdateMsgUI(const std::string& msgText, engine::Color color)
{
    if (const std::optional<ItemMsg> item = ParseItemMsg(msgText)) {
        mItemIconPath = std::string(WarUtils::MAGIC_ICONS_PATH) + item->iconName;
        if (engine::UITexture* icon = img.Get()) icon->SetMainTexture(engine::Texture2D::Load(mItemIconPath));
        if (engine::UILabel* label = countLbl.Get()) {
            label->SetText(Format("+ {0}", item->count));
            // The colour tints only the count; the icon keeps its own.
            label->SetColor(color);
        }
        if (engine::GameObject* obj = normalRootObj.Get()) obj->SetActive(false);
        if (engine::GameObject* obj = itemsRootObj.Get()) obj->SetActive(true);
        return;
    }
    mItemIconPath.clear();
    if (engine::UILabel* label = text.Get()) {
        label->SetColor(color);
        label->SetText(msgText);
    }
    if (engine::GameObject* obj = itemsRootObj.Get()) obj->SetActive(false);
    if (engine::GameObject* obj = normalRootObj.Get()) obj->SetActive(true);
}

void MsgItemCtrl::OnShow_Start()
{
    if (engine::Transform* node = trans.Get()) node->SetLocalPosition({0, 0, 0});
    if (engine::UIWidget* w = widget.Get()) w->SetAlpha(1.0f);
    // The deadline is absolute: shown at time 10, the message starts to fade in the first update
    // at or after 11.8.
    nextEventTime = engine::Time::time() + SHOW_DURATION;
}

void MsgItemCtrl::OnShow_Update()
{
    if (engine::Time::time() >= nextEventTime) mFsm.OnEvent(FSMEvent::UI_MSG_FADE_OUT);
}

void MsgItemCtrl::OnFadeOut_Update()
{
    engine::UIWidget* w = widget.Get();
    // A missing widget counts as alpha 0 and so goes straight to hidden, which is why w needs no
    // null test below. From alpha 1 the fade takes 1 / 0.8 = 1.25 seconds.
    const float alpha = (w != nullptr ? w->alpha() : 0.0f) - FADE_OUT_SPEED * engine::Time::deltaTime();
    if (alpha <= 0.0f) {
        mFsm.OnEvent(FSMEvent::UI_MSG_HIDE);
        return;
    }
    w->SetAlpha(alpha);
}

// The object stays active and is only moved away; the next show start restores its position and
// alpha.
void MsgItemCtrl::OnHide_Start()
{
    if (engine::Transform* node = trans.Get()) {
        engine::Vector3 pos = node->localPosition();
        pos.y = HIDE_POS_Y;
        node->SetLocalPosition(pos);
    }
}
