// Without sound the demo asks nothing of the sound layer, not even to read the
// module, and runs otherwise exactly as with it: the same start-up, frames and
// shutdown, and the clock taken at the same point, right after the loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "driver/music.h"
#include "driver/run_demo.h"
#include "fake_log.h"
#include "fake_platform.h"
#include "fake_system.h"
#include "fake_window.h"

namespace {

using Calls = std::vector<std::string>;

// The sound layer's calls, and the pauses of the fade at the end.
bool IsMusicCall(const std::string& line) {
  const std::string name = line.substr(0, line.find(' '));
  for (const char* sound :
       {"VersionMatches", "OpenDevice", "LoadModule", "Start", "Play", "SetVolume", "Free", "Sleep"}) {
    if (name == sound) return true;
  }
  return false;
}

struct RunRecord {
  Calls sound;  // the music's calls
  Calls rest;   // every other call, in order
  std::uint32_t startTick = 0;
};

RunRecord RunWithSound(bool soundOff) {
  ResetFakePlatform();
  Music.SoundOff = soundOff;
  FakeSetTicks(1000, 3);
  FakeQueueEvent(WindowEventKind::Other);
  FakeQueueEvent(WindowEventKind::KeyDown, WindowKeyEscape);
  EXPECT_EQ(RunDemo(), 0);
  Music.SoundOff = false;
  RunRecord run;
  for (const std::string& line : FakeLogCalls()) (IsMusicCall(line) ? run.sound : run.rest).push_back(line);
  run.startTick = Driver.StartTick;
  return run;
}

TEST(SoundOff, NoSoundCallsAndEverythingElseAsWithSound) {
  const RunRecord withSound = RunWithSound(false);
  const RunRecord without = RunWithSound(true);
  EXPECT_FALSE(withSound.sound.empty());  // the fake does see them when there is sound
  EXPECT_EQ(without.sound, Calls{});
  EXPECT_EQ(without.rest, withSound.rest);
  EXPECT_EQ(without.startTick, withSound.startTick);
}

}  // namespace
