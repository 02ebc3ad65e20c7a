#pragma once

#include <string>

// Tells the page around the browser build that the game has stopped, so it shows why instead of a
// frozen picture; the details are in the browser's console. Does nothing outside the browser.
void TellPageTheGameStopped(const std::string& reason);
