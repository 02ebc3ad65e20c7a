#pragma once

namespace Engine {

class Window;

// What the player may change about the screen from the game's settings: fullscreen, and in the browser the
// drawing density. The desktop switches its window; the browser asks the page, which alone may take the
// screen (within a tap) and knows the density it draws at.
namespace Display {

// Where the game runs in a window of its own, or in a page whose browser lets it fill the screen.
bool CanFullscreen();
bool IsFullscreen();
void SetFullscreen(bool fullscreen);

// The drawing buffer's density is capped only in the browser; 0 stands for no cap (the screen's own).
bool HasDensityCap();
float DensityCap();
// Saved by the page and applied at once: the drawing buffer is made again at the new density.
void SetDensityCap(float cap);

// The window the desktop switches; a run without one (headless) only remembers what was asked.
void UseWindow(Window* window);

} // namespace Display

} // namespace Engine
