/*
 * Fills a row of item slots from the player's magic catalogue and keeps each slot's count and icon
 * in step with the stock. InitItems pairs children with catalogue entries. A MagicItem reads its
 * stock once when built and then follows the count events, redrawing through UpdateCount. The
 * button and the event manager hold the address of each item, so Destroy has to run before an item
 * is freed; DestroyAllItems keeps that order.
 */
#include "ui/Magic/MagicItemsCtrl.h"

#include <string>

#include "base/ClientEventManager.h"
#include "base/EnumNames.h"
#include "battle/GameUtils/MagicInfos.h"
#include "battle/WarSystem/Interfaces/IWarProfile.h"
#include "battle/WarSystem/Magic/MagicManager.h"
#include "battle/WarSystem/WarUtils.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/render/Texture2D.h"
#include "engine/core/templates/EventDelegate.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UITexture.h"
#include "ui/ColorManager.h"
#include "ui/Magic/MagicWindows.h"
#include "ui/UIManager.h"

namespace {

// The slot itself must not be null. A missing child or component gives null without a log, and
// UpdateCount and the constructor skip such parts.
template <class T>
T* ChildComponent(engine::Transform* slot, const char* name)
{
    engine::Transform* node = slot->Find(name);
    return node != nullptr ? node->gameObject()->GetComponent<T>() : nullptr;
}

void SetActive(engine::Transform* slot, const char* name, bool active)
{
    if (engine::Transform* node = slot->Find(name)) node->gameObject()->SetActive(active);
}

}  // namespace

// The item registers its own address below, so it must not move afterwards; that is why it cannot
// be copied and the bar holds it by unique_ptr.
MagicItemsCtrl::MagicItem::MagicItem(MagicItemsCtrl& bar, engine::Transform* slot, MagicType type, bool locked)
    : magicType(type), isLocked(locked), mBar(bar)
{
    mBtn = slot->gameObject()->GetComponent<engine::UIButton>();
    mCountLbl = ChildComponent<engine::UILabel>(slot, "Count");
    mIcon = ChildComponent<engine::UITexture>(slot, "Icon");
    engine::Transform* add = slot->Find("AddIcon");
    mAddIcon = add != nullptr ? add->gameObject() : nullptr;
    SetActive(slot, "Icon", !isLocked);
    SetActive(slot, "Count", !isLocked);
    SetActive(slot, "LockedLbl", isLocked);
    if (mBtn != nullptr) {
        mBtn->SetIsEnabled(!isLocked);
        // A locked slot gets no click handler besides having its button disabled, so it has no way
        // to open the details.
        if (!isLocked) engine::EventDelegate::Add(mBtn->onClick, {&mBar, {this, &MagicItem::OnClickItem}});
    }
    // Events only report changes, so the starting stock is read directly. This needs the parts
    // found above and isLocked already set.
    UpdateCount(IWarProfile::Instance()->GetMagicItemsCountByType(magicType));
    ClientEventManager::Instance().Register(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                            {this, &MagicItem::OnMagicItemsCountUpdateEventHandler});
}

// Zero and negative counts both count as empty. An unlocked slot at 0 shows a black "0", the
// disabled icon and the add sign; at 3 it shows "3" in the normal colour, the plain icon and no
// add sign.
void MagicItemsCtrl::MagicItem::UpdateCount(int count)
{
    const bool empty = count <= 0;
    if (mCountLbl != nullptr) {
        mCountLbl->SetText(std::to_string(count));
        mCountLbl->SetColor(empty ? engine::Color(0.0f, 0.0f, 0.0f, 1.0f) : ColorManager::WBColor);
    }
    if (mIcon != nullptr) {
        mIcon->SetMainTexture(engine::Texture2D::Load(std::string(WarUtils::MAGIC_ICONS_PATH) +
                                                      std::string(EnumName(magicType)) +
                                                      (empty ? WarUtils::MAGIC_ICON_DISABLE_ITEM_PATH_FIX : "")));
    }
    // A locked slot never offers the add sign, even with an empty stock.
    if (mAddIcon != nullptr) mAddIcon->SetActive(empty && !isLocked);
}

void MagicItemsCtrl::MagicItem::OnClickItem()
{
    auto* details = dynamic_cast<UIMagicDetails*>(UIManager::Instance().GetOrCreateWindow("UIMagicDetails"));
    // The cast gives null when there is no such window or it is of another class; the tap is then
    // ignored.
    if (details == nullptr) return;
    // The content is set before Show, so the window never appears with the previous type. False
    // asks for the full window, not the quick tip.
    details->Reset(magicType, false);
    details->Show();
}

void MagicItemsCtrl::MagicItem::OnMagicItemsCountUpdateEventHandler(const std::any& arg)
{
    // The pointer form of any_cast returns null for a foreign payload instead of throwing. All
    // slots hear the same event, so each one picks out its own type.
    const auto* infos = std::any_cast<MagicManager::MagicCountInfos>(&arg);
    if (infos != nullptr && infos->MType == magicType) UpdateCount(infos->Count);
}

void MagicItemsCtrl::MagicItem::Destroy()
{
    if (mBtn != nullptr) engine::EventDelegate::Remove(mBtn->onClick, {&mBar, {this, &MagicItem::OnClickItem}});
    ClientEventManager::Instance().Unregister(ClientEvent::CE_MAGIC_ITEMS_COUNT_UPDATE,
                                              {this, &MagicItem::OnMagicItemsCountUpdateEventHandler});
}

MagicItemsCtrl::MagicItemsCtrl() : engine::Component(engine::FrameHooks::None) {}

void MagicItemsCtrl::Awake()
{
    InitItems();
}

void MagicItemsCtrl::OnDestroy()
{
    DestroyAllItems();
}

void MagicItemsCtrl::InitItems()
{
    // Clearing first lets InitItems be called again without leaving old items registered or
    // handlers doubled.
    DestroyAllItems();
    const MFList<MagicInfos::PlayerMagic>& catalogue = MagicInfos::Instance().PlayerMagicInfosList;
    const int slots = transform()->childCount();
    // Stops at the shorter of the two: with 5 catalogue entries and 3 children, 3 slots are
    // filled; with more children than entries, the extra children are left as they are.
    for (int i = 0; i < catalogue.size && i < slots; ++i)
        itemList.push_back(std::make_unique<MagicItem>(*this, transform()->GetChild(i), catalogue[i].MType, false));
}

void MagicItemsCtrl::DestroyAllItems()
{
    // All items unhook themselves before the list frees them; clearing alone would leave dangling
    // addresses in the button and the event manager.
    for (const std::unique_ptr<MagicItem>& item : itemList) item->Destroy();
    itemList.clear();
}
