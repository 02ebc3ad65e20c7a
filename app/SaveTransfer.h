#pragma once

#include <string>

// A player's backup and restore of the game record: the deciphered record as JSON in a file.
int ExportSave(const std::string& file);
int ImportSave(const std::string& file);
