#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiCall.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UIText;

// A one-line box the player types into. A tap on it starts editing and asks a phone for its on-screen
// keyboard; Return, a press anywhere else or switching the field off ends editing. The text is UTF-8
// and characterLimit counts characters, not bytes, so a limit never cuts a letter in half (0: none).
// Only one field edits at a time.
class UIInputField : public Component, public PointerHandler {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    // Shows the text, with a caret while editing.
    Handle<UIText> textComponent;
    // Shown instead while the text is empty and nobody types.
    Handle<UIText> placeholder;
    std::vector<UiCall> onValueChanged;
    std::vector<UiCall> onEndEdit;

    void OnFirstFrame() override;
    void OnDisable() override;
    void OnFrame(float deltaTime) override;

    void ActivateInputField();
    void DeactivateInputField();
    bool IsEditing() const;
    // Replaces the text, cut to the limit, as typing would.
    void SetText(std::string_view value);

    bool OnPointerDown(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool cancelled) override;

private:
    bool Inside(Vector2 position) const;
    bool PressedElsewhere() const;
    // Ends editing without telling onEndEdit: a field switched off is going away, not done.
    void StopEditing();
    void Type(std::string_view typed);
    void Erase();
    void Changed();
    void Show();

    std::optional<int64_t> pointer_;
};

} // namespace Engine
