// What the sound layer's output callback mixes, reachable without a sound card:
// the tests and the benchmark render the music through it.
#pragma once

// Fills `frames` interleaved stereo float frames with what the output plays next
// (the module at the master volume, or silence when nothing plays) and moves the
// player on by as much. Takes the device's lock while a device is open.
void SoundRender(float* stereo, int frames);
