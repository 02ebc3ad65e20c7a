/*
 * Shows the button's image on the first frame and, on a click, passes the configured game id to a
 * store link built from current settings.
 */
#include "services/store/LinkButton.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "services/store/StoreLink.h"

void LinkButton::OnFirstFrame() {
    image = Object().GetComponent<Engine::UIImage>();
    if (image) {
        image->SetEnabled(true);
    }
}

void LinkButton::OnClick() {
    const Engine::Settings& settings = Engine::Runtime::Current().GetSettings();
    Services::StoreLink(settings).OpenGame(settings.GetString("store.linkGameId"));
}
