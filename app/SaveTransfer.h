#pragma once

#include <string>

namespace Engine {
class PreferenceStore;
}

// A player's backup and restore of the game record: the deciphered record as JSON in a file. Each returns
// the exit code: 0 only when it did what it says.
// Writes the record to the file and nothing else (the run's preference store is read-only).
int ExportSave(const std::string& file);
// Checks the whole record before it changes anything, and fails when the save is not written.
int ImportSave(const std::string& file);
// Brings back the slot set aside as number (see GameData::RestoreSetAside).
int RestoreSetAsideSave(int number);

// At the end of a run: waits a bounded time for saves still on their way; when one never reached the disk
// the player is told plainly (stderr and the log). True when everything is saved.
bool FinishSaving(Engine::PreferenceStore& prefs);
