#include "ui/UIComponents.h"

#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "ui/UIConfirmation.h"
#include "ui/UITipWindows.h"

void RegisterUIComponents()
{
    static const bool registered = [] {
        engine::ComponentRegistry::Register<UIConfirmation>("UIConfirmation");
        engine::ComponentRegistry::Register<UIAgeTip>("UIAgeTip");
        engine::ComponentRegistry::Register<UIComTip>("UIComTip");
        engine::ComponentMethods::Register<UIComTip>("UIComTip", "OnClickExitBtn", &UIComTip::OnClickExitBtn);
        return true;
    }();
    (void)registered;
}
