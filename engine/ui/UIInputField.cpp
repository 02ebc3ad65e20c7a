/*
 * Turns taps and typed input into edits of one UTF-8 string and mirrors that string into a text
 * and a placeholder. A press claimed in OnPointerDown and released inside the field starts
 * editing; OnFrame then passes typed entries to Type and Erase, which finish in Changed. The field
 * being edited is named by one handle shared between fields, so IsEditing compares against it
 * instead of reading a flag. Changes to the text or the editing state must be followed by Show,
 * which updates the display.
 */
#include "engine/ui/UIInputField.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

// The one field being typed into; typing goes to one place only.
Handle<UIInputField>& Editing() {
    static Handle<UIInputField> editing;
    return editing;
}

// Control characters (a pasted line break, a tab) have no place in a one-line field.
std::string Printable(std::string_view typed) {
    std::string kept;
    for (char byte : typed) {
        // Read as unsigned, the bytes of a multi-byte character are all 0x80 or above and pass: é
        // is C3 A9, and both stay.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code != 0x7F) {
            kept += byte;
        }
    }
    return kept;
}

} // namespace

void UIInputField::OnFirstFrame() {
    SetText(text);
}

void UIInputField::OnDisable() {
    // A press still held is forgotten; if its release never arrived, OnPointerDown would refuse
    // later presses.
    pointer_.reset();
    if (IsEditing()) {
        StopEditing();
    }
}

void UIInputField::OnFrame(float /*deltaTime*/) {
    if (!IsEditing()) {
        return;
    }
    // Tested before the typed entries, so anything typed in the frame of an outside press is
    // dropped.
    if (PressedElsewhere()) {
        DeactivateInputField();
        return;
    }
    for (const TypedInput& typed : Input::Global().Typed()) {
        if (typed.key == SDLK_RETURN || typed.key == SDLK_KP_ENTER) {
            DeactivateInputField();
            return;
        }
        if (typed.key == SDLK_BACKSPACE) {
            Erase();
        } else {
            Type(typed.text);
        }
    }
}

void UIInputField::ActivateInputField() {
    if (!interactable || IsEditing() || !IsActiveAndEnabled()) {
        return;
    }
    // The other field must end while the handle still names it. Once this field took over, the
    // other's DeactivateInputField would return early, leaving its caret shown and its onEndEdit
    // uncalled.
    if (UIInputField* other = Editing().Get()) {
        other->DeactivateInputField();
    }
    Editing() = this;
    const auto* canvas = Object().GetComponentInParent<Canvas>();
    const auto* transform = Object().GetComponent<RectTransform>();
    Input::Global().StartTextInput(canvas && transform ? canvas->ToPixels(transform->Rect()) : PixelRect{},
                                   text);
    Show();
}

void UIInputField::DeactivateInputField() {
    if (!IsEditing()) {
        return;
    }
    StopEditing();
    InvokeAll(onEndEdit, Object());
}

void UIInputField::StopEditing() {
    Editing() = nullptr;
    Input::Global().StopTextInput();
    Show();
}

bool UIInputField::IsEditing() const {
    return Editing().Get() == this;
}

// Runs no onValueChanged, unlike typing. OnFirstFrame passes the field's own text, which works
// because the new string is built before text is assigned.
void UIInputField::SetText(std::string_view value) {
    text = characterLimit > 0 ? std::string(Utf8::Prefix(value, static_cast<size_t>(characterLimit)))
                              : std::string(value);
    Show();
}

bool UIInputField::OnPointerDown(const UiPointer& pointer) {
    if (!interactable || pointer_) {
        return false;
    }
    pointer_ = pointer.id;
    return true;
}

void UIInputField::OnPointerUp(const UiPointer& pointer, bool cancelled) {
    if (pointer_ != pointer.id) {
        return;
    }
    pointer_.reset();
    if (!cancelled && Inside(pointer.position)) {
        ActivateInputField();
    }
}

bool UIInputField::Inside(Vector2 position) const {
    const auto* transform = Object().GetComponent<RectTransform>();
    return transform && transform->Rect().Contains(position);
}

bool UIInputField::PressedElsewhere() const {
    const auto* canvas = Object().GetComponentInParent<Canvas>();
    if (!canvas) {
        return false;
    }
    for (const PointerEvent& event : Input::Global().PointerEvents()) {
        if (event.phase == PointerPhase::Down && !Inside(canvas->ToCanvas(event.position))) {
            return true;
        }
    }
    return false;
}

void UIInputField::Type(std::string_view typed) {
    const std::string kept = Printable(typed);
    std::string_view added = kept;
    if (characterLimit > 0) {
        const size_t used = Utf8::CountCodePoints(text);
        const auto limit = static_cast<size_t>(characterLimit);
        // With a limit of 10 and 8 characters present, typing 5 adds the first 2. Text already
        // past the limit gets 0, where the unsigned subtraction would wrap to a huge count.
        added = Utf8::Prefix(kept, used < limit ? limit - used : 0);
    }
    if (added.empty()) {
        return;
    }
    text += added;
    Changed();
}

void UIInputField::Erase() {
    if (text.empty()) {
        return;
    }
    Utf8::PopBack(text);
    Changed();
}

void UIInputField::Changed() {
    Show();
    InvokeAll(onValueChanged, Object());
}

void UIInputField::Show() {
    if (textComponent) {
        textComponent->text = text;
        textComponent->SetCaretVisible(IsEditing());
    }
    if (placeholder) {
        placeholder->SetEnabled(text.empty() && !IsEditing());
    }
}

} // namespace Engine
