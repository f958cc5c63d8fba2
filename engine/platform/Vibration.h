#pragma once
// A short buzz of the device, where it has one the program may use: the browser's
// navigator.vibrate (phones). Elsewhere, and in a browser without it, nothing happens.
namespace engine::vibration {

// Whether a buzz would be felt at all.
bool Available();
// Buzzes for `milliseconds` (1 to 1000; others are clamped), when Available().
void Buzz(int milliseconds);

}  // namespace engine::vibration
