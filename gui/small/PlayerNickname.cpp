/*
 * Fills a text with a fighter's name on the first frame: a draw from oppNicks stored in the shared
 * p2nick, or the stored p1nick.
 */
#include "gui/small/PlayerNickname.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "game/style/TextColor.h"

namespace GUI {

void PlayerNickname::OnFirstFrame() {
    textComponent = Object().GetComponent<Engine::UIText>();
    Game::GameData& record = *Game::GameData::Instance();
    // An empty list skips the draw, so p2nick keeps the name it had.
    if (randomNick && !oppNicks.empty()) {
        record.p2nick =
            oppNicks[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(oppNicks.size())))];
    }
    if (textComponent) {
        textComponent->color = Game::TextColor::Current();
        textComponent->text = randomNick ? record.p2nick : record.p1nick;
    }
}

} // namespace GUI
