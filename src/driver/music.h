// The demo's music: one XM module played in a loop from the moment the pictures
// are loaded until the viewer ends the demo.
#pragma once

#include "driver/music_module.h"

// Whether the demo has sound at all. Without it the music's steps below do
// nothing: no sound device is opened and no module is read, and the clock
// starts where it would with the music.
struct MusicState {
  bool SoundOff = false;
};

extern MusicState Music;

// Checks the sound library's version, opens the default output at SoundMixRate,
// loads the music (LoadMusic) and starts the output. Any failure ends the program
// through ShowErrorAndExit; it returns only on success.
void OpenMusic();
// Plays the module from its start (PlayMusic).
void StartMusic();
// Lowers the master volume 100, 95, ..., 0, with a 1 ms pause after each step.
void FadeOutMusic();
// Step `step` of that fade (0 is full volume) without the pause: sets its volume,
// or gives false once the fade is past silence. For a host that fades over
// its own frames.
bool FadeMusicStep(int step);
// Releases the sound library, the module included. Safe when nothing was opened.
void CloseMusic();
