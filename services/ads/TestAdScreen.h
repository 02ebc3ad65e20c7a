#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIText.h"

#include <functional>

namespace Services {

// The full-screen test advertisement of the simulated networks, made from its template: a label
// says which network and format it stands for; its buttons close it or "leave the app".
class TestAdScreen : public Engine::Component {
public:
    Engine::Handle<Engine::UIText> label;

    std::function<void()> onClose;
    std::function<void()> onLearnMore;

    void Close();
    void LearnMore();
};

} // namespace Services
