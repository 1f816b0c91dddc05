/*
 * Moves the gain one step a frame towards its target while scaling each frame, then scales the
 * rest of the frames by the settled gain.
 */
#include "platform/sound_layer_gain.h"

void ApplyGainRamp(GainRamp& ramp, float* stereo, int frames) {
  constexpr float Step = 1.0f / GainRampFrames;
  float gain = ramp.Gain;
  const float target = ramp.Target;
  int i = 0;
  for (; i < frames && gain != target; ++i) {
    if (gain < target) {
      gain = gain + Step < target ? gain + Step : target;
    } else {
      gain = gain - Step > target ? gain - Step : target;
    }
    stereo[2 * i] *= gain;
    stereo[2 * i + 1] *= gain;
  }
  ramp.Gain = gain;
  // At full gain the remaining frames would be left unchanged, so their multiply is skipped.
  if (gain == 1.0f) return;
  for (; i < frames; ++i) {
    stereo[2 * i] *= gain;
    stereo[2 * i + 1] *= gain;
  }
}
