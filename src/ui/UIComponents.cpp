#include "ui/UIComponents.h"

#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "ui/Camera/AutoHide.h"
#include "ui/Camera/CameraCtrls.h"
#include "ui/Camera/TapToHide.h"
#include "ui/Scenes/WaitingToRestartWarController.h"
#include "ui/UIConfirmation.h"
#include "ui/UITipWindows.h"

void RegisterUIComponents()
{
    static const bool registered = [] {
        engine::ComponentRegistry::Register<UIConfirmation>("UIConfirmation");
        engine::ComponentRegistry::Register<UIAgeTip>("UIAgeTip");
        engine::ComponentRegistry::Register<UIComTip>("UIComTip");
        engine::ComponentMethods::Register<UIComTip>("UIComTip", "OnClickExitBtn", &UIComTip::OnClickExitBtn);
        engine::ComponentRegistry::Register<CameraCtrls>("CameraCtrls");
        engine::ComponentRegistry::Register<AutoHide>("AutoHide");
        engine::ComponentRegistry::Register<TapToHide>("TapToHide");
        engine::ComponentRegistry::Register<WaitingToRestartWarController>("WaitingToRestartWarController");
        return true;
    }();
    (void)registered;
}
