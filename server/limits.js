'use strict';
// What the server accepts from a seat. The fight steps 50 times a second and each side sends one
// input per step, so a few hundred bytes and a little over 50 messages a second are all a fair client needs.
module.exports = {
  codeLength: 5,
  nickLength: 16,
  maxHero: 7,
  maxWeapon: 15,
  arenas: 9,
  axisScale: 100, // axes travel as whole hundredths, so both sides steer with the very same numbers
  maxStep: 0x7fffffff,
  // A fair side runs at most its input delay (8 steps) past the last input it heard from the other.
  maxStepsAhead: 16,
  historySteps: 256, // kept for a seat that reconnects: 5 s of steps
  messagesPerSecond: 75,
  burstMessages: 150,
  maxPayloadBytes: 512,
  waitForSecondSeatMs: 10 * 60 * 1000,
};
