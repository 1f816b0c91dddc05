// The demo's music: one XM module played in a loop from the moment the pictures
// are loaded until the viewer ends the demo.
#pragma once

#include "driver/sound_layer.h"

// The module, read from the working directory, and how it plays: volume ramping
// on, looping forever.
constexpr char MusicFile[] = "modi.xm";
constexpr SoundModuleOptions MusicPlayback = {/*Ramping=*/true, /*Loop=*/true};

// Checks the sound library's version, opens the default output at SoundMixRate,
// loads the music (LoadMusic) and starts the output. Any failure ends the program
// through ShowErrorAndExit; it returns only on success.
void OpenMusic();
// Loads MusicFile into the sound layer to play as MusicPlayback says. False when
// it cannot be loaded.
bool LoadMusic();
// Plays the loaded module from its first order and row with a clean player state.
// False when no module is loaded.
bool PlayMusic();
// Lowers the master volume 100, 95, ..., 0, with a 1 ms pause after each step.
void FadeOutMusic();
// Releases the sound library, the module included. Safe when nothing was opened.
void CloseMusic();
