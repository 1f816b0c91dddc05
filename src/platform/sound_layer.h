// The sound layer: one output device fed by one tracker module, playing on its
// own once started. Plain functions over the layer's own state; the mixing runs in
// the device's callback inside the layer, so nothing in the frame loop feeds it.
// One real implementation (SDL audio and libopenmpt, sound_layer_openmpt.cpp); the
// tests link a recording fake instead.
#pragma once

#include "common/demo_types.h"

// Where SoundOpenDevice sends the sound when given this device number.
constexpr int SoundDefaultDevice = -1;

// The sample rate in Hz that the demo's sound is mixed at: the music opens its
// output at this rate, and the layer mixes at it until a device is opened (so
// SoundRender without a sound card, as the capture tool and the tests use it,
// gives sound at this rate).
constexpr int SoundMixRate = 44100;

// How a loaded module plays.
struct SoundModuleOptions {
  bool Ramping;  // volume changes inside the module are smoothed
  bool Loop;     // it starts again from its beginning each time it ends, forever
};

// True when the module player found at run time is the release (major and minor
// version) the program was built against.
bool SoundVersionMatches();
// Opens output `device` (SoundDefaultDevice: the system's default) at `rate` Hz,
// stereo, for `window`. The output stays stopped until SoundStart. False on failure.
bool SoundOpenDevice(int device, int rate, WindowHandle window);
// Loads the XM module in `fileName`, replacing any module loaded before, to play
// as `options` say. False when the file is missing, unreadable, not a regular
// file (refused without waiting), larger than any module can be, incomplete or
// not a module.
bool SoundLoadModule(const char* fileName, SoundModuleOptions options);
// Starts the output: silence until SoundPlay. False when no device is open.
bool SoundStart();
// Plays the loaded module from `order`, row 0; `reset` gives a clean player state
// (speed, tempo, volumes and channels as at the module's start). False when no
// module is loaded.
bool SoundPlay(int order, bool reset);
// Sets the master volume, 0 (silence) to 100 (full); values outside are clamped.
// The change is eased over a few milliseconds so that it makes no click.
bool SoundSetVolume(int volume);
// Stops the output and releases the device and the module. Safe when nothing
// was opened, and when called twice.
void SoundFree();
