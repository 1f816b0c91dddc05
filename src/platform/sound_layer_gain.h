// The master volume of the sound layer as a gain that eases towards its target a
// little every sample frame, so that a volume change makes no click.
#pragma once

#include "platform/sound_layer.h"

// Frames over which the gain travels from silence to full: 10 ms at SoundMixRate.
constexpr int GainRampFrames = SoundMixRate / 100;

struct GainRamp {
  float Gain = 1.0f;    // the gain applied to the last frame
  float Target = 1.0f;  // where the gain is heading, 0 to 1
};

// Multiplies `frames` interleaved stereo frames by the gain, moving the gain
// towards its target by at most 1 / GainRampFrames a frame.
void ApplyGainRamp(GainRamp& ramp, float* stereo, int frames);
