#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"

// A button that opens the store page of another game of the maker; the game's id is the setting
// "store.linkGameId" and the page is built by the store link, so nothing else can be opened.
class LinkButton : public Engine::Component {
public:
    Engine::Handle<Engine::UIImage> image;

    // Takes the image on the same object and shows it.
    void OnFirstFrame() override;
    void OnClick();
};
