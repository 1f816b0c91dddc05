// Recording fake of the sound layer. Every call is logged with its arguments
// ("OpenDevice -1 44100 window=0x1234"); any call can be made to fail with
// FakeFailCall(<first word of its line>).
#include <cstdio>
#include <string>

#include "fake_log.h"
#include "platform/sound_layer.h"

namespace {
// Logs `line` and tells whether the call named `name` is to fail.
bool Succeeds(const std::string& name, const std::string& line) {
  FakeLogCall(line);
  return !FakeShouldFail(name);
}

std::string Flag(bool on) { return on ? "1" : "0"; }
}  // namespace

bool SoundVersionMatches() { return Succeeds("VersionMatches", "VersionMatches"); }

bool SoundOpenDevice(int device, int rate, WindowHandle window) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<void*>(window));
  return Succeeds("OpenDevice",
                  "OpenDevice " + std::to_string(device) + " " + std::to_string(rate) + " window=" + text);
}

bool SoundLoadModule(const char* fileName, SoundModuleOptions options) {
  return Succeeds("LoadModule", std::string("LoadModule ") + fileName + " ramping=" + Flag(options.Ramping) +
                                    " loop=" + Flag(options.Loop));
}

bool SoundStart() { return Succeeds("Start", "Start"); }

bool SoundPlay(int order, bool reset) {
  return Succeeds("Play", "Play " + std::to_string(order) + " reset=" + Flag(reset));
}

bool SoundSetVolume(int volume) { return Succeeds("SetVolume", "SetVolume " + std::to_string(volume)); }

void SoundFree() { FakeLogCall("Free"); }
