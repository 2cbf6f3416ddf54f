/*
 * Registers the UI component classes with the engine under text names, once per run. Most entries
 * pair a class with its name, some add a list of further names, and one also registers a method.
 * The field components follow through their own function at the end.
 */
#include "ui/UIComponents.h"

#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "ui/Audio/AudioController.h"
#include "ui/Camera/AutoHide.h"
#include "ui/Camera/CameraCtrls.h"
#include "ui/Camera/TapToHide.h"
#include "ui/Field/FieldPresentation.h"
#include "ui/Magic/GetMoreBtnsGroupCtrl.h"
#include "ui/Magic/MagicItemsCtrl.h"
#include "ui/Magic/MagicWindows.h"
#include "ui/QuickTips/UIQuickTip.h"
#include "ui/SceneSelect/SceneSelectComponents.h"
#include "ui/SceneSelect/UIWarSceneSelect.h"
#include "ui/SceneSelect/WarSceneSelectController.h"
#include "ui/Scenes/WaitingToRestartWarController.h"
#include "ui/SelectCohorts/CohortsCtrl.h"
#include "ui/SelectCohorts/UISelectCohorts.h"
#include "ui/SelectCohorts/UIStrategySelect.h"
#include "ui/SelectCohorts/UITroopsSelect.h"
#include "ui/SelectCohorts/UIWBSelect.h"
#include "ui/UIConfirmation.h"
#include "ui/UITipWindows.h"
#include "ui/UnitDetails/UIStrategyDetails.h"
#include "ui/UnitDetails/UITroopDetails.h"
#include "ui/UnitDetails/UIWBDetails.h"
#include "ui/War/CohortsItemsCtrl.h"
#include "ui/War/MagicCtrlBtnCtrl.h"
#include "ui/War/StrategyCtrlBtnCtrl.h"
#include "ui/War/SysMsgRoot.h"
#include "ui/War/TroopCtrlBtnCtrl.h"
#include "ui/War/UITutorialIndicator.h"
#include "ui/War/UIWar.h"
#include "ui/War/WarBaseItemBtnCtrl.h"

// May be called repeatedly: the work sits in the initializer of a static local, which C++ runs on
// the first call and guards against concurrent callers. If a registration throws, the static stays
// uninitialized and the next call starts again from the top.
void RegisterUIComponents()
{
    static const bool registered = [] {
        // The name is plain text beside the class, and the compiler does not compare the two.
        // Renaming a class leaves the string as it was, so check both.
        engine::ComponentRegistry::Register<UIConfirmation>("UIConfirmation");
        engine::ComponentRegistry::Register<UIAgeTip>("UIAgeTip");
        engine::ComponentRegistry::Register<UIComTip>("UIComTip");
        // The compiler checks the method pointer but not the two strings, and the class name has
        // to match the one registered above. The pickers' click methods need no such entry because
        // UnitPickButtons attaches them in code.
        engine::ComponentMethods::Register<UIComTip>("UIComTip", "OnClickExitBtn", &UIComTip::OnClickExitBtn);
        // The names in braces are unchecked text too: a misspelled one still compiles.
        engine::ComponentRegistry::Register<CameraCtrls>("CameraCtrls", {"IsDisableFlashColor"});
        engine::ComponentRegistry::Register<AutoHide>("AutoHide", {"Duration"});
        engine::ComponentRegistry::Register<TapToHide>("TapToHide");
        engine::ComponentRegistry::Register<WaitingToRestartWarController>("WaitingToRestartWarController");
        engine::ComponentRegistry::Register<WarSceneSelectController>("WarSceneSelectController");
        engine::ComponentRegistry::Register<UIWarSceneSelect>("UIWarSceneSelect");
        engine::ComponentRegistry::Register<StarPositionCtrl>("StarPositionCtrl", {"CamPosDampFactor"});
        engine::ComponentRegistry::Register<SearchingObjCtrl>("SearchingObjCtrl");
        engine::ComponentRegistry::Register<WarSceneSelectionItemCtrl>("WarSceneSelectionItemCtrl", {"IconColor"});
        engine::ComponentRegistry::Register<UIWar>("UIWar");
        engine::ComponentRegistry::Register<UITutorialIndicator>("UITutorialIndicator");
        engine::ComponentRegistry::Register<SysMsgRoot>("SysMsgRoot");
        engine::ComponentRegistry::Register<CohortsItemsCtrl>("CohortsItemsCtrl");
        engine::ComponentRegistry::Register<PlayerItemBtnCtrl>("PlayerItemBtnCtrl");
        engine::ComponentRegistry::Register<StrategyCtrlBtnCtrl>("StrategyCtrlBtnCtrl");
        engine::ComponentRegistry::Register<TroopCtrlBtnCtrl>("TroopCtrlBtnCtrl");
        engine::ComponentRegistry::Register<WarBaseItemBtnCtrl>("WarBaseItemBtnCtrl");
        engine::ComponentRegistry::Register<MagicCtrlBtnCtrl>("MagicCtrlBtnCtrl");
        engine::ComponentRegistry::Register<AudioController>(
            "AudioController", {"BgAudioSource", "EffectAudioSource_1", "EffectAudioSource_2", "BgMusicArray"});
        engine::ComponentRegistry::Register<GetMoreBtnsGroupCtrl>("GetMoreBtnsGroupCtrl");
        engine::ComponentRegistry::Register<MagicItemsCtrl>("MagicItemsCtrl");
        engine::ComponentRegistry::Register<UIMagicDetails>("UIMagicDetails");
        engine::ComponentRegistry::Register<UIGetMoreMagicItems>("UIGetMoreMagicItems");
        engine::ComponentRegistry::Register<UIGetMagicItemsRewards>("UIGetMagicItemsRewards");
        engine::ComponentRegistry::Register<UISelectCohorts>("UISelectCohorts");
        engine::ComponentRegistry::Register<CohortsCtrl>("CohortsCtrl");
        // For the three pickers, here and in the next two entries, the string equals the class's
        // WND_NAME. Change both together so that window and component keep the same name.
        engine::ComponentRegistry::Register<UITroopsSelect>("UITroopsSelect");
        engine::ComponentRegistry::Register<UIWBSelect>("UIWBSelect");
        engine::ComponentRegistry::Register<UIStrategySelect>("UIStrategySelect");
        // The troop and commander pickers fetch their details windows by name and cast them to
        // this class and the next. If the cast fails, an "Infos" click has no effect.
        engine::ComponentRegistry::Register<UITroopDetails>("UITroopDetails");
        engine::ComponentRegistry::Register<UIWBDetails>("UIWBDetails");
        engine::ComponentRegistry::Register<UIStrategyDetails>("UIStrategyDetails");
        engine::ComponentRegistry::Register<UIQuickTip>("UIQuickTip");
        // Sits inside the initializer so that these registrations also run just once.
        RegisterFieldComponents();
        // The value carries no result; it gives the static something to be initialized with, and
        // the cast to void below keeps compilers from warning that it is unused.
        return true;
    }();
    (void)registered;
}
