/*
 * Runs a settings row that mirrors the display instead of keeping a choice of its own.
 * CurrentOption asks the display for its state and turns it into an index, and ShowWord turns that
 * index into a localised word. An arrow click goes through Step, which changes the display and
 * then shows the result. OnFrame compares the display with shown_, the last option drawn, to catch
 * changes made elsewhere.
 */
#include "gui/settings/ScreenSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/UIText.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/screens/ScreenFlow.h"

#include <cmath>
#include <iterator>

namespace GUI {

namespace {

constexpr int DensityOptions = static_cast<int>(std::size(ScreenSwitch::DensityCaps));

// A cap set another way ("?density=3" in the address) shows as the nearest one offered.
int NearestDensityOption(float cap) {
    // The last entry, 0, is no real density, so it is the answer for a cap of zero or less and
    // stays out of the distance search.
    int nearest = DensityOptions - 1;
    if (cap <= 0.0f) {
        return nearest;
    }
    float best = INFINITY;
    for (int i = 0; i < DensityOptions - 1; ++i) {
        const float distance = std::fabs(ScreenSwitch::DensityCaps[i] - cap);
        // Strictly less, so a tie keeps the lower cap: 1.25 is 0.25 from both 1.0 and 1.5 and
        // gives option 0. A cap of 3 gives option 2.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace

int ScreenSwitch::CurrentOption() const {
    if (screenType == densitySwitch) {
        return NearestDensityOption(Engine::Display::DensityCap());
    }
    return Engine::Display::IsFullscreen() ? 1 : 0;
}

void ScreenSwitch::OnFirstFrame() {
    const bool offered =
        screenType == densitySwitch ? Engine::Display::HasDensityCap() : Engine::Display::CanFullscreen();
    if (!offered) {
        Object().SetActive(false);
        return;
    }
    ShowWord();
}

void ScreenSwitch::OnFrame(float) {
    if (CurrentOption() != shown_) {
        ShowWord();
    }
}

void ScreenSwitch::Step(int by) {
    ScreenFlow::Click();
    if (screenType == densitySwitch) {
        // The remainder of a negative number is negative in C++, hence the added count: from
        // option 0 a left click gives (-1 + 4) % 4 = 3.
        const int option = ((CurrentOption() + by) % DensityOptions + DensityOptions) % DensityOptions;
        Engine::Display::SetDensityCap(DensityCaps[option]);
    } else {
        Engine::Display::SetFullscreen(!Engine::Display::IsFullscreen());
    }
    ShowWord();
}

void ScreenSwitch::ShowWord() {
    // Stored even when there is no word for the option, otherwise OnFrame would see a difference
    // and try again on every frame.
    shown_ = CurrentOption();
    if (text && shown_ >= 0 && shown_ < static_cast<int>(localeStrings.size())) {
        text->text = LocalizationManager::Instance()->GetWord(localeStrings[static_cast<size_t>(shown_)]);
    }
}

} // namespace GUI
