/*
 * Gives an area object its mesh, material and visibility through its IObjLook, and leaves an
 * object that has no such look unchanged.
 */
#include "ui/Field/AreaHighlightView.h"

#include "battle/Presentation/IObjLook.h"

void AreaHighlightView::SetupAreaObj(engine::GameObject& obj, int colorId)
{
    IObjLook* look = IObjLook::Of(&obj);
    if (look == nullptr) return;
    look->SetMesh(WarMeshType::PLANE_MESH_ONE_ONE_ROTATE, true);
    look->SetMat(WarMatType::OCCUPIED_AREA_MAT, colorId);
}

void AreaHighlightView::SetRendererVisible(engine::GameObject& obj, bool visible)
{
    if (IObjLook* look = IObjLook::Of(&obj)) look->SetVisible(visible);
}
