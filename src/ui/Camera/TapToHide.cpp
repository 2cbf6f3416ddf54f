/*
 * A tap deactivates the object and then disables this component.
 */
#include "ui/Camera/TapToHide.h"

#include "engine/core/object/GameObject.h"

void TapToHide::OnClick()
{
    if (!enabled()) return;
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    SetEnabled(false);
}
