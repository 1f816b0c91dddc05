// The music's failures in the demo's start-up, through the fakes of every layer:
// each shows its text before the display is touched, then frees and exits 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "driver/driver_state.h"
#include "driver/run_demo.h"
#include "fake_log.h"
#include "fake_platform.h"
#include "fake_screen.h"
#include "fake_system.h"
#include "fake_window.h"

namespace {

using Calls = std::vector<std::string>;

// The window here comes from the fake platform rather than a fixed value, so the expected
// OpenDevice line is built at run time with the pointer printed by %p.
std::string OpenDeviceCall() {
  char window[32];
  std::snprintf(window, sizeof window, "%p", static_cast<void*>(FakeMainWindow()));
  return std::string("OpenDevice -1 44100 window=") + window;
}

struct StartFailure {
  const char* failingCall;
  const char* text;
  int callsBefore;  // of the music's start-up calls, made before the failure
};

void PrintTo(const StartFailure& f, std::ostream* out) { *out << f.failingCall << " fails"; }

class MusicStartup : public ::testing::TestWithParam<StartFailure> {
 protected:
  // Each parameter starts from a reset fake platform.
  void SetUp() override { ResetFakePlatform(); }
};

TEST_P(MusicStartup, ShowsItsTextBeforeTheDisplayIsTouchedThenFreesAndExitsZero) {
  const Calls music = {"VersionMatches", OpenDeviceCall(), "LoadModule modi.xm ramping=1 loop=1"};
  // The hidden window is the only display call expected, so any other display call before the
  // failure breaks the match.
  Calls expected = {"CreateWindow ikkunanimi hidden"};
  // Keeps callsBefore + 1 music calls, the failing one included; for OpenDevice (1) that is
  // VersionMatches and OpenDevice.
  expected.insert(expected.end(), music.begin(), music.begin() + GetParam().callsBefore + 1);
  for (const char* line : {"ShowCursor 1", "Free", "ExitProcess 0"}) expected.push_back(line);
  // end() - 2 places the message between ShowCursor 1 and Free.
  expected.insert(expected.end() - 2, std::string("MessageBox Error: ") + GetParam().text);

  FakeFailCall(GetParam().failingCall);
  EXPECT_EXIT(RunDemo(), ::testing::ExitedWithCode(0), ExactlyTheseLines(expected));
}

// callsBefore 0, 1 and 2 are the positions of each failing call in the music list of the test.
INSTANTIATE_TEST_SUITE_P(EachStep, MusicStartup,
                         ::testing::Values(StartFailure{"VersionMatches", "Bass versin 0.8 was not loaded", 0},
                                           StartFailure{"OpenDevice", "Can't initialize device", 1},
                                           StartFailure{"LoadModule", "Can't play the file", 2}),
                         [](const ::testing::TestParamInfo<StartFailure>& p) {
                           return std::string(p.param.failingCall);
                         });

}  // namespace
