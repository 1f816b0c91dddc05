// The music's calls into the sound and system layers, through their recording
// fakes: order, arguments, and the three start-up failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver_state.h"
#include "driver/music.h"
#include "fake_log.h"
#include "fake_system.h"

namespace {

using Calls = std::vector<std::string>;

// Builds the expected fade: volumes 100, 95, ... 0 make 21 steps, since 100 / 5 + 1 = 21, and each
// step is followed by "Sleep 1", giving 42 lines; the fade test and the ignored-results test both
// compare against it.
Calls FadeCalls() {
  Calls calls;
  for (int volume = 100; volume >= 0; volume -= 5) {
    calls.push_back("SetVolume " + std::to_string(volume));
    calls.push_back("Sleep 1");
  }
  return calls;
}

// Each test starts with both fakes' records emptied and the global Driver replaced by a fresh
// DriverState, so nothing from an earlier test appears in the call record.
class MusicCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeLogReset();
    FakeSystemReset();
    Driver = DriverState{};
    // A fixed window value makes the OpenDevice line predictable as "window=0x1234".
    Driver.MainWindow = reinterpret_cast<WindowHandle>(0x1234);
  }
};

TEST_F(MusicCalls, OpenMusicChecksOpensLoadsAndStartsInOrder) {
  OpenMusic();
  EXPECT_EQ(FakeLogCalls(), (Calls{"VersionMatches", "OpenDevice -1 44100 window=0x1234",
                                   "LoadModule modi.xm ramping=1 loop=1", "Start"}));
}

TEST_F(MusicCalls, PlayMusicStartsFromTheFirstOrderWithACleanState) {
  PlayMusic();
  EXPECT_EQ(FakeLogCalls(), (Calls{"Play 0 reset=1"}));
}

TEST_F(MusicCalls, FadeIsTwentyOneVolumeStepsEachFollowedByAPause) {
  FadeOutMusic();
  const Calls calls = FakeLogCalls();
  EXPECT_EQ(calls, FadeCalls());
  EXPECT_EQ(calls.size(), 42u);
}

TEST_F(MusicCalls, CloseMusicFreesTheLayer) {
  CloseMusic();
  EXPECT_EQ(FakeLogCalls(), (Calls{"Free"}));
}

TEST_F(MusicCalls, IgnoredResultsDoNotStopTheMusicOperations) {
  // The output that will not start, the play that fails and a refused volume
  // leave the demo running without sound; nothing is reported.
  FakeFailCall("Start", 0);
  FakeFailCall("Play", 0);
  FakeFailCall("SetVolume", 0);
  OpenMusic();
  PlayMusic();
  FadeOutMusic();
  CloseMusic();
  // The expected record is the same as on success: the refused Start, Play and SetVolume add no
  // ShowCursor, MessageBox or ExitProcess line.
  Calls expected{"VersionMatches", "OpenDevice -1 44100 window=0x1234", "LoadModule modi.xm ramping=1 loop=1", "Start",
                 "Play 0 reset=1"};
  for (const std::string& call : FadeCalls()) expected.push_back(call);
  expected.push_back("Free");
  EXPECT_EQ(FakeLogCalls(), expected);
}

struct StartFailure {
  const char* failingCall;
  Calls expected;
};

// Gives gtest a readable parameter name in failure messages, such as "OpenDevice fails".
void PrintTo(const StartFailure& failure, std::ostream* out) { *out << failure.failingCall << " fails"; }

class MusicStartFailure : public MusicCalls, public ::testing::WithParamInterface<StartFailure> {};

// EXPECT_EXIT runs OpenMusic in a child process because each failure ends in ExitProcess 0; the
// child's output must match exactly the expected lines.
TEST_P(MusicStartFailure, ShowsItsTextThenFreesAndExitsWithZero) {
  FakeFailCall(GetParam().failingCall);
  EXPECT_EXIT(OpenMusic(), ::testing::ExitedWithCode(0), ExactlyTheseLines(GetParam().expected));
}

// Each case lists the calls up to and including the failing one, then ShowCursor 1, the message
// text, Free and ExitProcess 0; the lambda ends each test name with the failing call.
INSTANTIATE_TEST_SUITE_P(
    EachStep, MusicStartFailure,
    ::testing::Values(StartFailure{"VersionMatches",
                                   {"VersionMatches", "ShowCursor 1",
                                    "MessageBox Error: Bass versin 0.8 was not loaded", "Free", "ExitProcess 0"}},
                      StartFailure{"OpenDevice",
                                   {"VersionMatches", "OpenDevice -1 44100 window=0x1234", "ShowCursor 1",
                                    "MessageBox Error: Can't initialize device", "Free", "ExitProcess 0"}},
                      StartFailure{
                          "LoadModule",
                          {"VersionMatches", "OpenDevice -1 44100 window=0x1234", "LoadModule modi.xm ramping=1 loop=1",
                           "ShowCursor 1", "MessageBox Error: Can't play the file", "Free", "ExitProcess 0"}}),
    [](const ::testing::TestParamInfo<StartFailure>& param) { return std::string(param.param.failingCall); });

}  // namespace
