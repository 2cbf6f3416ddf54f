/*
 * Shifts a content transform inside a clipping panel and pulls it back where its edge would leave
 * a gap. A drag enters Drag as a world delta, becomes a local one and goes to MoveRelative, which
 * drops the axes that may not scroll, moves the content and ends in RestrictWithinBounds. Bounds
 * are measured from the widgets at every call, so a list that grows or shrinks needs no notice
 * here.
 */
#include "engine/core/ui/UIScrollView.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/templates/FieldReader.h"
#include "engine/core/ui/UIPanel.h"
#include "engine/core/ui/UIWidget.h"

namespace engine {

Transform* UIScrollView::content() const
{
    if (Transform* set = mContent.Get()) return set;
    return transform() != nullptr ? transform()->GetChild(0) : nullptr;
}

// Forgets the remembered start, which belonged to the previous content; Start or the next move
// records the new one.
void UIScrollView::SetContent(Transform* content)
{
    mContent = Ref<Transform>(content);
    mStartKnown = false;
}

UIPanel* UIScrollView::panel() const
{
    return GetComponent<UIPanel>();
}

Rect UIScrollView::contentBounds() const
{
    Transform* list = content();
    if (list == nullptr || transform() == nullptr) return {};
    bool any = false;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (UIWidget* widget : list->GetComponentsInChildren<UIWidget>()) {
        // All four corners are converted, since a widget rotated against the scroll view can have
        // its extremes at any of them.
        for (const Vector3& corner : widget->worldCorners()) {
            const Vector3 local = transform()->InverseTransformPoint(corner);
            // Seeding from the first corner keeps the origin out of the result: corners from 50 to
            // 80 give 50 to 80, not 0 to 80.
            if (!any) {
                xMin = xMax = local.x;
                yMin = yMax = local.y;
                any = true;
            }
            xMin = std::min(xMin, local.x);
            xMax = std::max(xMax, local.x);
            yMin = std::min(yMin, local.y);
            yMax = std::max(yMax, local.y);
        }
    }
    return any ? Rect::MinMaxRect(xMin, yMin, xMax, yMax) : Rect();
}

bool UIScrollView::shouldMoveHorizontally() const
{
    const UIPanel* clip = panel();
    // The content must exceed the panel by more than half a unit: in a panel 300 wide, 300.4 stays
    // put and 301 scrolls.
    return clip != nullptr && mMovement != Movement::Vertical &&
           contentBounds().width > clip->localClipRect().width + 0.5f;
}

bool UIScrollView::shouldMoveVertically() const
{
    const UIPanel* clip = panel();
    return clip != nullptr && mMovement != Movement::Horizontal &&
           contentBounds().height > clip->localClipRect().height + 0.5f;
}

void UIScrollView::Drag(Vector2 worldDelta)
{
    if (transform() == nullptr) return;
    const Vector3 local = transform()->InverseTransformVector({worldDelta.x, worldDelta.y, 0.0f});
    MoveRelative({local.x, local.y});
}

void UIScrollView::MoveRelative(Vector2 localDelta)
{
    Transform* list = content();
    if (list == nullptr) return;
    // Recorded before the first shift, in case a move comes before Start, so that ResetPosition
    // returns to the untouched place.
    if (!mStartKnown) {
        mStartPosition = list->localPosition();
        mStartKnown = true;
    }
    if (!shouldMoveHorizontally()) localDelta.x = 0.0f;
    if (!shouldMoveVertically()) localDelta.y = 0.0f;
    if (localDelta == Vector2::zero()) return;
    // The content is a child of the scroll view, so panel space and its parent space agree.
    const Vector3 position = list->localPosition();
    list->SetLocalPosition({position.x + localDelta.x, position.y + localDelta.y, position.z});
    RestrictWithinBounds();
}

void UIScrollView::RestrictWithinBounds()
{
    Transform* list = content();
    const UIPanel* clip = panel();
    if (list == nullptr || clip == nullptr) return;
    const Rect bounds = contentBounds();
    const Rect view = clip->localClipRect();
    Vector2 shift;
    // On an axis that scrolls the content is longer than the view, so only one end can show a gap
    // and the else-if is enough.
    if (shouldMoveHorizontally()) {
        if (bounds.xMin() > view.xMin())
            shift.x = view.xMin() - bounds.xMin();
        else if (bounds.xMax() < view.xMax())
            shift.x = view.xMax() - bounds.xMax();
    }
    // With a view from -100 to 100 and content from -220 to 80, the gap at the top gives a shift
    // of 20 and the content ends at -200 to 100.
    if (shouldMoveVertically()) {
        if (bounds.yMax() < view.yMax())
            shift.y = view.yMax() - bounds.yMax();
        else if (bounds.yMin() > view.yMin())
            shift.y = view.yMin() - bounds.yMin();
    }
    if (shift == Vector2::zero()) return;
    const Vector3 position = list->localPosition();
    list->SetLocalPosition({position.x + shift.x, position.y + shift.y, position.z});
}

void UIScrollView::ResetPosition()
{
    Transform* list = content();
    if (list == nullptr || !mStartKnown) return;
    list->SetLocalPosition(mStartPosition);
}

void UIScrollView::Start()
{
    if (Transform* list = content(); list != nullptr && !mStartKnown) {
        mStartPosition = list->localPosition();
        mStartKnown = true;
    }
}

bool UIScrollView::ApplyFields(const nlohmann::ordered_json& fields)
{
    FieldReader reader(fields);
    reader.ReadEnum("movement", mMovement,
                    {{"Horizontal", Movement::Horizontal},
                     {"Vertical", Movement::Vertical},
                     {"Unrestricted", Movement::Unrestricted}});
    reader.ReadRef("content", mContent);
    return reader.ok();
}

}  // namespace engine
