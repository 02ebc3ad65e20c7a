#pragma once

#include <string>

// Tells the page around the browser build that the game has stopped, so it shows why instead of a
// frozen picture; the details are in the browser's console. Does nothing outside the browser.
void TellPageTheGameStopped(const std::string& reason);
// Tells the page that the player left the game (the exit question's Yes): a page cannot close itself, so it
// shows a farewell with a way to play again instead of a dead canvas. Does nothing outside the browser.
void TellPageThePlayerLeft();
// True while the page holds the game (a phone turned upright shows "turn your phone" over it); the game then
// stands still as it does while hidden. Always false outside the browser.
bool PageHoldsTheGame();
// Whether this is the browser build inside its page.
bool IsBrowserPage();
// A short line the page shows over the game for a few seconds. Does nothing outside the browser.
void TellPageNote(const std::string& text);
