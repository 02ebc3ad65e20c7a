#pragma once

namespace Engine {

// Short buzzes for blows, where the device can: the phone's vibration in the browser, the rumble of every
// connected game pad elsewhere. The game decides when (and whether the player wants them at all).
namespace Haptics {

// A buzz of 20 to 60 ms for a strength from 0 to 1.
void Pulse(float strength);
// How many buzzes were asked for since the start, and the length of the last one, in ms.
int PulseCount();
int LastPulseMs();

} // namespace Haptics

} // namespace Engine
