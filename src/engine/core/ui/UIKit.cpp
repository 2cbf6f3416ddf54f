/*
 * Holds the kit's process-wide state and tells the template system about its components. The two
 * switches are independent atomics, while the rasteriser sits behind a mutex because a plain
 * shared_ptr can't be read and replaced by several threads at once. RegisterComponents hands
 * names, field lists and bindable methods to the two registries and touches none of that state.
 */
#include "engine/core/ui/UIKit.h"

#include <atomic>
#include <mutex>

#include "engine/core/object/ComponentMethods.h"
#include "engine/core/object/ComponentRegistry.h"
#include "engine/core/render/IFontRasterizer.h"
#include "engine/core/ui/TweenAlpha.h"
#include "engine/core/ui/TweenPosition.h"
#include "engine/core/ui/UIButton.h"
#include "engine/core/ui/UICamera.h"
#include "engine/core/ui/UIEventListener.h"
#include "engine/core/ui/UIInput.h"
#include "engine/core/ui/UILabel.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIProgressBar.h"
#include "engine/core/ui/UIRoot.h"
#include "engine/core/ui/UIScrollView.h"
#include "engine/core/ui/UISprite.h"
#include "engine/core/ui/UITexture.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

namespace {

std::atomic<bool> gEvents{true};
std::atomic<bool> gSound{true};

struct Fonts {
    std::mutex mutex;
    std::shared_ptr<IFontRasterizer> rasterizer;
};

Fonts& SharedFonts()
{
    // Allocated once and never deleted, so the mutex and the pointer stay usable for code that
    // runs while static objects are destroyed at exit.
    static Fonts* fonts = new Fonts();
    return *fonts;
}

}  // namespace

bool UIKit::eventsEnabled()
{
    return gEvents.load();
}

void UIKit::SetEventsEnabled(bool enabled)
{
    gEvents.store(enabled);
}

bool UIKit::soundEnabled()
{
    return gSound.load();
}

void UIKit::SetSoundEnabled(bool enabled)
{
    gSound.store(enabled);
}

std::shared_ptr<IFontRasterizer> UIKit::fontRasterizer()
{
    // The copy is made under the lock and shares ownership, so a caller keeps its rasteriser alive
    // even if another is installed meanwhile.
    std::lock_guard lock(SharedFonts().mutex);
    return SharedFonts().rasterizer;
}

void UIKit::SetFontRasterizer(std::shared_ptr<IFontRasterizer> rasterizer)
{
    std::lock_guard lock(SharedFonts().mutex);
    // If the kit held the last reference, the old rasteriser is destroyed here with the mutex
    // held, so its destructor must not call back into these two methods.
    SharedFonts().rasterizer = std::move(rasterizer);
}

// Component registrations stay in place, as they run only once per process.
void UIKit::ResetForTest()
{
    SetEventsEnabled(true);
    SetSoundEnabled(true);
    SetFontRasterizer(nullptr);
}

void UIKit::RegisterComponents()
{
    static std::once_flag once;
    // Concurrent callers wait until the first one finishes, so each returns with the kit
    // registered. If a registration throws, the flag stays unset and the next call starts again
    // from the top.
    std::call_once(once, [] {
        // The fields each ApplyFields reads; derived widgets and tweens add theirs to the base's.
        const ComponentRegistry::Fields widget = {"depth",  "color", "alpha",  "width",
                                                  "height", "pivot", "anchor", "anchorOffset"};
        const ComponentRegistry::Fields tweener = {"duration", "delay",           "style",
                                                   "method",   "ignoreTimeScale", "onFinished"};
        // The names have to match the strings ApplyFields reads; UIPanel, for one, lists
        // clipRegion and clipSize separately because it reads them as two fields.
        ComponentRegistry::Register<UIRoot>("UIRoot", {"manualHeight"});
        ComponentRegistry::Register<UIPanel>("UIPanel", {"alpha", "clipping", "clipRegion", "clipSize"});
        ComponentRegistry::Register<UICamera>("UICamera");
        ComponentRegistry::Register<UIWidget>("UIWidget", widget);
        ComponentRegistry::Register<UILabel>(
            "UILabel", ComponentRegistry::With(widget, {"text", "key", "fontSize", "alignment", "effect", "effectColor",
                                                        "effectDistance", "spacingY", "encoding", "maxWidth"}));
        ComponentRegistry::Register<UISprite>(
            "UISprite", ComponentRegistry::With(widget, {"atlas", "spriteName", "type", "fillDirection", "fillAmount",
                                                         "invert", "drawRegion"}));
        ComponentRegistry::Register<UITexture>("UITexture",
                                               ComponentRegistry::With(widget, {"texture", "uvRect", "flip"}));
        ComponentRegistry::Register<UIButton>(
            "UIButton", {"onClick", "isEnabled", "colliderEnabled", "defaultColor", "pressedColor", "disabledColor",
                         "tweenTarget", "clickSound"});
        ComponentRegistry::Register<UIEventListener>("UIEventListener");
        ComponentRegistry::Register<UIInput>(
            "UIInput", {"value", "defaultText", "characterLimit", "label", "onChange", "onSubmit"});
        ComponentRegistry::Register<UIProgressBar>("UIProgressBar",
                                                   {"value", "numberOfSteps", "foreground", "onChange"});
        ComponentRegistry::Register<UIScrollView>("UIScrollView", {"movement", "content"});
        ComponentRegistry::Register<TweenAlpha>("TweenAlpha", ComponentRegistry::With(tweener, {"from", "to"}));
        ComponentRegistry::Register<TweenPosition>("TweenPosition",
                                                   ComponentRegistry::With(tweener, {"from", "to", "worldSpace"}));
        // Operations templates bind events to.
        ComponentMethods::Register<TweenAlpha>("TweenAlpha", "PlayForward", &UITweener::PlayForward);
        ComponentMethods::Register<TweenAlpha>("TweenAlpha", "PlayReverse", &UITweener::PlayReverse);
        ComponentMethods::Register<TweenAlpha>("TweenAlpha", "ResetToBeginning", &UITweener::ResetToBeginning);
        // The base-class methods are listed again under this name. UITweener itself is not
        // registered as a component here, so a new tween type needs its own three lines.
        ComponentMethods::Register<TweenPosition>("TweenPosition", "PlayForward", &UITweener::PlayForward);
        ComponentMethods::Register<TweenPosition>("TweenPosition", "PlayReverse", &UITweener::PlayReverse);
        ComponentMethods::Register<TweenPosition>("TweenPosition", "ResetToBeginning", &UITweener::ResetToBeginning);
        ComponentMethods::Register<UIScrollView>("UIScrollView", "ResetPosition", &UIScrollView::ResetPosition);
        // Submit bound this way also works on an input that isn't selected, since it doesn't check
        // the selection.
        ComponentMethods::Register<UIInput>("UIInput", "Submit", &UIInput::Submit);
    });
}

}  // namespace engine
