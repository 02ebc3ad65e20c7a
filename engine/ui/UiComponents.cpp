/*
 * Ties the names that scene data writes to the C++ classes and members behind them, for the
 * engine's UI components. RegisterUiComponents is the way in: it describes the canvas, rect
 * transform and mask itself, then hands the same registry to one helper each for graphics, layouts
 * and controls. Each Field pairs a quoted name with a member pointer, so renaming a member leaves
 * the data format alone, while changing the quoted name breaks files that use it. A base class is
 * described ahead of the classes that name it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

void RegisterGraphics(ComponentRegistry& registry) {
    // Draw is pure virtual, so no plain UiGraphic can exist; it is described for the fields that
    // texts and images share.
    registry.Describe<UiGraphic>("UiGraphic")
        .Field("color", &UiGraphic::color)
        .Field("raycastTarget", &UiGraphic::raycastTarget);
    // The second type argument names the base, so color and raycastTarget are not listed again
    // here or for UIImage.
    registry.Describe<UIText, UiGraphic>("UIText")
        .Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Field("alignment", &UIText::alignment)
        .Field("wrap", &UIText::wrap)
        .Field("bestFit", &UIText::bestFit)
        .Field("minFontSize", &UIText::minFontSize)
        .Field("bold", &UIText::bold)
        .Field("italic", &UIText::italic)
        .Field("lineSpacing", &UIText::lineSpacing)
        .Field("outlineWidth", &UIText::outlineWidth)
        .Field("outlineColor", &UIText::outlineColor);
    registry.Describe<UIImage, UiGraphic>("UIImage")
        .Field("sprite", &UIImage::sprite)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("preserveAspect", &UIImage::preserveAspect);
}

void RegisterLayouts(ComponentRegistry& registry) {
    registry.Describe<LayoutGroup>("LayoutGroup").Field("padding", &LayoutGroup::padding);
    registry.Describe<StackLayoutGroup, LayoutGroup>("StackLayoutGroup")
        .Field("spacing", &StackLayoutGroup::spacing)
        .Field("stretchChildren", &StackLayoutGroup::stretchChildren);
    registry.Describe<HorizontalLayoutGroup, StackLayoutGroup>("HorizontalLayoutGroup");
    // A column differs from its base by overriding Vertical(), not by a field, so the name alone
    // is enough.
    registry.Describe<VerticalLayoutGroup, StackLayoutGroup>("VerticalLayoutGroup");
    // Built on LayoutGroup rather than StackLayoutGroup, so it describes a spacing of its own and
    // has no stretchChildren.
    registry.Describe<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

void RegisterControls(ComponentRegistry& registry) {
    // Operation gives Click a name that a UiCall can use, next to the fields; onClick is itself a
    // list of such calls.
    registry.Describe<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("pressedTint", &Button::pressedTint)
        .Field("disabledTint", &Button::disabledTint)
        .Field("onClick", &Button::onClick)
        .Field("onPointerDown", &Button::onPointerDown)
        .Field("onPointerUp", &Button::onPointerUp)
        .Operation("Click", &Button::Click);
    registry.Describe<ScrollBar>("ScrollBar")
        .Field("handle", &ScrollBar::handle)
        .Field("vertical", &ScrollBar::vertical)
        .Field("value", &ScrollBar::value)
        .Field("size", &ScrollBar::size)
        .Field("interactable", &ScrollBar::interactable);
    // vertical and value exist on both ScrollBar and ScrollView; they are separate members, so
    // scene data gives them separately for each component.
    registry.Describe<ScrollView>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("scrollBar", &ScrollView::scrollBar)
        .Field("vertical", &ScrollView::vertical)
        .Field("wheelStep", &ScrollView::wheelStep)
        .Field("value", &ScrollView::value);
}

} // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Describe<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("matchByAspect", &Canvas::matchByAspect)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("dragThreshold", &Canvas::dragThreshold);
    registry.Describe<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // There are no fields to set, but the class still has to be described for scene data to name
    // it.
    registry.Describe<RectMask>("RectMask");
    // None of the three groups uses a class of another as its base; inside a group the base comes
    // first.
    RegisterGraphics(registry);
    RegisterLayouts(registry);
    RegisterControls(registry);
}

} // namespace Engine
