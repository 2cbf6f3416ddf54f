/*
 * Connects the field's drawing classes to the battle's presentation slots. Components are
 * registered and the shared meshes and digit materials built first, so the installed objects find
 * them ready.
 */
#include "ui/Field/FieldPresentation.h"

#include <memory>

#include "engine/core/object/ComponentRegistry.h"
#include "ui/Field/AreaHighlightView.h"
#include "ui/Field/FieldObjTemplates.h"
#include "ui/Field/MeshCtrl.h"
#include "ui/Field/MeshManager.h"
#include "ui/Field/NumText.h"
#include "ui/Field/ObjLook.h"
#include "ui/Field/WarGroundDrawer.h"

void RegisterFieldComponents()
{
    // The static's initialiser runs once per process, so this function can be called both directly
    // and from InstallFieldPresentation without registering twice.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<MeshCtrl>("MeshCtrl", {"meshType"});
        engine::ComponentRegistry::Register<ObjLook>("ObjLook");
        return true;
    }();
    (void)registered;
}

void InstallFieldPresentation()
{
    RegisterFieldComponents();
    MeshManager::Instance().LoadDatas();
    NumText::Instance().LoadDatas();
    IWarGroundDrawer::Install(std::make_shared<WarGroundDrawer>());
    IObjTemplates::Install(std::make_shared<FieldObjTemplates>());
    IAreaHighlightView::Install(std::make_shared<AreaHighlightView>());
}
