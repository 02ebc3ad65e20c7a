#pragma once

#include "app/CommandLine.h"
#include "game/replay/FightReplay.h"

#include <optional>
#include <variant>

namespace Engine {
class Runtime;
}

// The fight --replay FILE or --replay-link TEXT asks for, or why it cannot be played; nothing when neither
// was given.
std::optional<Game::FightReplay::Decoded> AskedReplay(const CommandLine& line);

// The report's word on replays at the end of a headless run: the replayed fight against its recording
// ("fightReplay"), and the fight --save-replay wrote ("fightRecording"). False when a replay did not give
// the fight it recorded, or the fight asked for could not be written.
bool ReportReplays(Engine::Runtime& runtime, const CommandLine& line);
