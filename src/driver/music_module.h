// The demo's module and how it plays, for the demo and for every tool that must
// play it the same way (the capture, the benchmarks). Only the sound layer is
// used here: nothing of the demo's start-up or its error reports.
#pragma once

#include "platform/sound_layer.h"

// The module, read from the files folder (the working one, or where an installed
// copy keeps its files; see UseFolderWith), and how it plays: volume ramping
// on, looping forever.
constexpr char MusicFile[] = "modi.xm";
constexpr SoundModuleOptions MusicPlayback = {/*Ramping=*/true, /*Loop=*/true};

// Loads MusicFile into the sound layer to play as MusicPlayback says. False when
// it cannot be loaded.
bool LoadMusic();
// Plays the loaded module from its first order and row with a clean player state.
// False when no module is loaded.
bool PlayMusic();
