// The demo's music: MusicFile from the files folder, played in a loop through
// the sound layer from the moment the pictures are loaded until the demo ends.
#include "driver/music.h"

#include "driver/driver_state.h"
#include "driver/error_report.h"
#include "platform/sound_layer.h"
#include "platform/system_layer.h"

MusicState Music;

namespace {

// The fade: from full volume to silence in steps of 5, a 1 ms pause after each.
constexpr int FadeFrom = 100;
constexpr int FadeStep = 5;
constexpr unsigned FadePauseMs = 1;

}  // namespace

void OpenMusic() {
  if (Music.SoundOff) return;
  if (!SoundVersionMatches()) ShowErrorAndExit("Bass versin 0.8 was not loaded");
  if (!SoundOpenDevice(SoundDefaultDevice, SoundMixRate, Driver.MainWindow)) {
    ShowErrorAndExit("Can't initialize device");
  }
  if (!LoadMusic()) ShowErrorAndExit("Can't play the file");
  // If the output will not start, the demo runs on without sound.
  SoundStart();
}

void StartMusic() {
  if (!Music.SoundOff) PlayMusic();
}

bool FadeMusicStep(int step) {
  if (Music.SoundOff) return false;
  const int volume = FadeFrom - step * FadeStep;
  if (volume < 0) return false;
  SoundSetVolume(volume);
  return true;
}

void FadeOutMusic() {
  for (int step = 0; FadeMusicStep(step); ++step) SystemSleep(FadePauseMs);
}

void CloseMusic() {
  if (!Music.SoundOff) SoundFree();
}
