// The demo's music: one XM module played in a loop from the moment the pictures
// are loaded until the viewer ends the demo.
#pragma once

// Checks the sound library's version, opens the default output at 44100 Hz, loads
// "modi.xm" (ramping, looping) and starts the output. Any failure ends the program
// through ShowErrorAndExit; it returns only on success.
void OpenMusic();
// Plays the module from its first order and row with a clean player state.
void PlayMusic();
// Lowers the master volume 100, 95, ..., 0, with a 1 ms pause after each step.
void FadeOutMusic();
// Releases the sound library, the module included. Safe when nothing was opened.
void CloseMusic();
