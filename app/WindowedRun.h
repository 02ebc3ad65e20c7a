#pragma once

#include <memory>

struct Session;

// Opens the game window and runs frames until the player closes it or --frames N have run; the
// player's fingers, mouse, keys and pads reach the UI canvases and the named axes. With
// --headless (only used together with --screenshot) it draws the headless run into an offscreen
// picture instead. --screenshot writes frame N as a PNG. Returns the exit code.
// In the browser the page's animation frames drive the loop: this returns at once with 0 and the
// session lives on until the loop ends.
int RunWindowed(std::unique_ptr<Session> session);

// How long the last window frame took to run and draw, in milliseconds (the browser's tests read it).
double LastFrameWorkMs();
