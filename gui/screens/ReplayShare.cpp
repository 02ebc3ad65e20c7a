/*
 * Exports the current fight from the result screen as a file and, when short enough, as a link.
 * The file comes first, and failing to produce one ends the click with a failure note. The link
 * only adds to the message, which is shown once at the end.
 */
#include "gui/screens/ReplayShare.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Share.h"
#include "engine/ui/UIText.h"
#include "game/replay/Replays.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/screens/ScreenFlow.h"

#include <filesystem>

namespace GUI {

namespace {

std::string Word(const std::string& key) {
    return LocalizationManager::Instance()->GetWord(key);
}

} // namespace

std::string ReplayShare::Link(const std::string& page, const std::string& fightText) {
    return page + "#replay=" + fightText;
}

void ReplayShare::Tell(const std::string& text) {
    if (noteText) {
        noteText->text = text;
        noteText->Object().SetActive(true);
    }
}

void ReplayShare::onSaveReplayClick() {
    ScreenFlow::Click();
    const Game::Replays* replays = Game::Replays::Current();
    // A missing replay component and a missing fight both end up as nullopt, so one check covers
    // them.
    const std::optional<Game::FightReplay> fight = replays ? replays->CurrentFight() : std::nullopt;
    if (!fight) {
        Tell(Word("ReplayNotSaved"));
        return;
    }
    const std::string fightText = fight->LinkText();
    std::string told;
    const std::string fileName = fight->scene + ".rbreplay";
    // Saving through the replay component is the fallback for when the platform does not take the
    // offered file.
    if (Engine::Share::OfferFile(fileName, fight->Encode())) {
        told = Word("ReplayDownloaded") + fileName;
    } else {
        const auto saved = replays->SaveCurrentFight();
        // The result holds either the written path or the error text, so the other branch can read
        // the string.
        if (const auto* file = std::get_if<std::filesystem::path>(&saved)) {
            told = Word("ReplaySaved") + file->filename().string();
        } else {
            Engine::Log::Warning("The replay was not saved: " + std::get<std::string>(saved));
            Tell(Word("ReplayNotSaved"));
            return;
        }
    }
    // A fight over the limit still keeps its file and message, just without a link.
    if (fightText.size() <= Game::FightReplay::MaxLinkText) {
        const std::string page =
            Engine::Runtime::Current().GetSettings().GetString("share.page", "index.html");
        // Logged before copying, so the link can be found even if the copy fails.
        Engine::Log::Info("The replay's link: " + Link(page, fightText));
        if (Engine::Share::CopyLink("#replay=" + fightText, page)) {
            told += "  " + Word("ReplayLinkCopied");
        }
    }
    Tell(told);
}

} // namespace GUI
