// The sound layer over SDL audio and libopenmpt. The device's callback, on SDL's
// audio thread, mixes the module; every call from the main thread that touches
// the module or the gain holds the device's lock.
#include <SDL.h>
#include <libopenmpt/libopenmpt.h>
#include <libopenmpt/libopenmpt_version.h>

#include <cstring>
#include <utility>

#include "platform/file_reader.h"
#include "platform/sound_layer.h"
#include "platform/sound_layer_gain.h"
#include "platform/sound_layer_module.h"
#include "platform/sound_layer_render.h"
#include "platform/sound_layer_xm_check.h"

namespace {

constexpr int OutputChannels = 2;
constexpr int DeviceBufferFrames = 1024;

struct SoundState {
  bool AudioStarted = false;         // SDL's audio subsystem is up
  SDL_AudioDeviceID Device = 0;      // 0: no device open
  int Rate = SoundMixRate;           // the output's sample rate
  FileBytes File;                    // the module file, kept for a reset
  SoundModuleOptions Options{};      // how the module plays, kept for a reset
  openmpt_module* Module = nullptr;  // the loaded module, or none
  bool Playing = false;              // false: the output plays silence
  GainRamp Gain;                     // the master volume
};

SoundState Sound;

// Holds the device's lock for one scope, so that the callback sees either the
// state before or the state after a change, never half of it.
struct DeviceLock {
  SDL_AudioDeviceID Device;
  explicit DeviceLock(SDL_AudioDeviceID device) : Device(device) {
    if (Device != 0) SDL_LockAudioDevice(Device);
  }
  ~DeviceLock() {
    if (Device != 0) SDL_UnlockAudioDevice(Device);
  }
};

// Mixes the next `frames` frames; the caller holds the device's lock (SDL holds
// it around the callback).
void MixLocked(float* stereo, int frames) {
  if (Sound.Module == nullptr || !Sound.Playing) {
    std::memset(stereo, 0, sizeof(float) * OutputChannels * static_cast<std::size_t>(frames));
    // Nothing to ease while silent: the music starts at the volume last set.
    Sound.Gain.Gain = Sound.Gain.Target;
    return;
  }
  const std::size_t done =
      openmpt_module_read_interleaved_float_stereo(Sound.Module, Sound.Rate, static_cast<std::size_t>(frames), stereo);
  if (done < static_cast<std::size_t>(frames)) {
    std::memset(stereo + OutputChannels * done, 0,
                sizeof(float) * OutputChannels * (static_cast<std::size_t>(frames) - done));
  }
  ApplyGainRamp(Sound.Gain, stereo, frames);
}

void AudioCallback(void*, Uint8* stream, int length) {
  MixLocked(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * OutputChannels));
}

// Puts `module` in place of the current one (under the lock), then releases the
// old one outside it, so the callback never waits for the release.
enum class Playback { Stopped, Playing };
void ReplaceModule(openmpt_module* module, Playback playback) {
  openmpt_module* old = nullptr;
  {
    DeviceLock lock(Sound.Device);
    old = Sound.Module;
    Sound.Module = module;
    Sound.Playing = playback == Playback::Playing;
  }
  if (old != nullptr) openmpt_module_destroy(old);
}

}  // namespace

bool SoundVersionMatches() {
  const std::uint32_t running = openmpt_get_library_version();
  return (running >> 16) == (static_cast<std::uint32_t>(OPENMPT_API_VERSION) >> 16);
}

bool SoundOpenDevice(int device, int rate, WindowHandle) {
  // SDL's audio needs no window; the handle is taken for the caller's sake only.
  if (Sound.Device != 0) {
    SDL_CloseAudioDevice(Sound.Device);
    Sound.Device = 0;
  }
  if (!Sound.AudioStarted) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Sound.AudioStarted = true;
  }
  const char* name = nullptr;
  if (device != SoundDefaultDevice) {
    name = SDL_GetAudioDeviceName(device, 0);
    if (name == nullptr) return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = OutputChannels;
  want.samples = DeviceBufferFrames;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  if (id == 0) return false;
  Sound.Device = id;
  Sound.Rate = rate;
  return true;
}

bool SoundLoadModule(const char* fileName, SoundModuleOptions options) {
  // Anything without the XM signature is refused after its first bytes.
  FileReadRules rules;
  rules.MaxSize = XmFileSizeLimit;
  rules.PrefixAccepted = XmSignatureMatches;
  rules.PrefixSize = XmSignatureLength;
  FileBytes bytes;
  const bool usable = ReadRegularFile(fileName, rules, &bytes) && XmModuleIsComplete(bytes.Data.get(), bytes.Size);
  openmpt_module* module = usable ? CreateModulePlayer(bytes.Data.get(), bytes.Size, options) : nullptr;
  if (module == nullptr) {
    FreeFileBytes(&bytes);
    return false;
  }
  ReplaceModule(module, Playback::Stopped);
  FreeFileBytes(&Sound.File);
  Sound.File = std::move(bytes);  // the layer holds the bytes from here on
  Sound.Options = options;
  return true;
}

bool SoundStart() {
  if (Sound.Device == 0) return false;
  SDL_PauseAudioDevice(Sound.Device, 0);
  return true;
}

bool SoundPlay(int order, bool reset) {
  if (Sound.Module == nullptr) return false;
  if (reset) {
    // A fresh player is the one sure way to a clean state: speed, tempo, global
    // volume, channel effects and the mixer's voices all as at the start.
    openmpt_module* fresh = CreateModulePlayer(Sound.File.Data.get(), Sound.File.Size, Sound.Options);
    if (fresh == nullptr) return false;
    openmpt_module_set_position_order_row(fresh, order, 0);
    ReplaceModule(fresh, Playback::Playing);
    return true;
  }
  DeviceLock lock(Sound.Device);
  openmpt_module_set_position_order_row(Sound.Module, order, 0);
  Sound.Playing = true;
  return true;
}

bool SoundSetVolume(int volume) {
  if (volume < 0) volume = 0;
  if (volume > 100) volume = 100;
  DeviceLock lock(Sound.Device);
  Sound.Gain.Target = static_cast<float>(volume) / 100.0f;
  return true;
}

void SoundFree() {
  if (Sound.Device != 0) SDL_CloseAudioDevice(Sound.Device);
  if (Sound.AudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (Sound.Module != nullptr) openmpt_module_destroy(Sound.Module);
  FreeFileBytes(&Sound.File);
  Sound = SoundState{};
}

void SoundRender(float* stereo, int frames) {
  DeviceLock lock(Sound.Device);
  MixLocked(stereo, frames);
}
