// The real sound layer without a sound card: the volume ramp, the check of XM
// files, and the module rendered through the layer's own mixing.
#include "platform/sound_layer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/music_module.h"
#include "file_bytes.h"
#include "level_meter.h"
#include "platform/sound_layer_gain.h"
#include "platform/sound_layer_render.h"
#include "platform/sound_layer_xm_check.h"

namespace {

// Rate frames count as one second of output in these tests.
constexpr int Rate = SoundMixRate;
const std::string CommittedModule = std::string(DEMO_SOURCE_DIR) + "/assets/modi.xm";

// The process id keeps concurrent runs of this binary from overwriting each other's files.
std::string WriteTempFile(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::string path = ::testing::TempDir() + "sound-layer-" + std::to_string(getpid()) + "-" + name;
  WriteFileBytes(path, bytes);
  return path;
}

// Interleaved stereo, two floats per frame; Render(2500) asks SoundRender for 1024, 1024 and 452
// frames at float offsets 0, 2048 and 4096.
std::vector<float> Render(int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  // In pieces of a device buffer, as the output callback would ask.
  for (int done = 0; done < frames; done += 1024) SoundRender(out.data() + 2 * done, std::min(1024, frames - done));
  return out;
}

// --- The master volume ramp ---

TEST(GainRamp, ReachesItsTargetInSmallEqualStepsAndStaysThere) {
  GainRamp ramp;  // full volume
  ramp.Target = 0.0f;
  std::vector<float> ones(2 * (GainRampFrames + 100), 1.0f);
  ApplyGainRamp(ramp, ones.data(), GainRampFrames + 100);
  // Both channels stay equal, and each frame falls from the last by at most a GainRampFrames-th of
  // the range, never rising; 1e-6 covers rounding.
  for (int i = 1; i < GainRampFrames + 100; ++i) {
    EXPECT_EQ(ones[2 * i], ones[2 * i + 1]);
    const float step = ones[2 * (i - 1)] - ones[2 * i];
    EXPECT_GE(step, 0.0f) << i;
    EXPECT_LE(step, 1.0f / GainRampFrames + 1e-6f) << i;
  }
  // Zero by frame GainRampFrames - 1 bounds the swing from 1 to 0; the 100 frames after show it
  // holds there.
  EXPECT_EQ(ones[2 * (GainRampFrames - 1)], 0.0f);
  EXPECT_EQ(ones.back(), 0.0f);
  EXPECT_EQ(ramp.Gain, 0.0f);
}

TEST(GainRamp, ARampSplitOverBuffersMatchesOneBuffer) {
  GainRamp whole{0.2f, 0.9f}, split{0.2f, 0.9f};
  std::vector<float> a(2 * 600, 0.5f), b(2 * 600, 0.5f);
  ApplyGainRamp(whole, a.data(), 600);
  // 7 + 250 + 343 makes the same 600 frames, 14 and 514 being 7 and 257 frames doubled for two
  // channels; bitwise equality shows the ramp's progress carries over between calls.
  ApplyGainRamp(split, b.data(), 7);
  ApplyGainRamp(split, b.data() + 14, 250);
  ApplyGainRamp(split, b.data() + 514, 343);
  EXPECT_EQ(a, b);
  // 0.45 is the input 0.5 at the target gain 0.9: the ramp finished within 600 frames.
  EXPECT_FLOAT_EQ(a.back(), 0.45f);
}

// --- The XM check ---

TEST(XmCheck, TheCommittedModuleIsCompleteAndEveryShorterPrefixIsNot) {
  const std::vector<unsigned char> module = ReadFileBytes(CommittedModule);
  ASSERT_FALSE(module.empty());
  EXPECT_TRUE(XmModuleIsComplete(module.data(), module.size()));
  std::size_t accepted = 0;
  // Lengths 0 to one byte short; summing the bool results counts cut-off modules that were
  // accepted.
  for (std::size_t size = 0; size < module.size(); ++size) accepted += XmModuleIsComplete(module.data(), size);
  EXPECT_EQ(accepted, 0u) << "a cut-off module passed";
}

TEST(XmCheck, RefusesWrongSignaturesAndSizesThatPointPastTheEnd) {
  const std::vector<unsigned char> module = ReadFileBytes(CommittedModule);
  // Every patch ends by byte 344, inside the 400 checked for.
  ASSERT_GT(module.size(), 400u);
  struct Patch {
    const char* what;
    std::size_t offset;
    std::vector<unsigned char> bytes;
  };
  const Patch patches[] = {
      {"signature", 0, {'X'}},
      {"header size far past the end", 60, {0xF0, 0xFF, 0xFF, 0xFF}},
      {"header size shorter than the header", 60, {0x04, 0, 0, 0}},
      {"more patterns than there are", 70, {0xFF, 0x00}},
      {"more instruments than there are", 72, {0xFF, 0x00}},
      {"first pattern longer than the file", 336 + 7, {0xFF, 0xFF}},
      {"first pattern header length huge", 336, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Patch& p : patches) {
    // A fresh copy per patch, so each case fails on its own change alone.
    std::vector<unsigned char> bad = module;
    std::copy(p.bytes.begin(), p.bytes.end(), bad.begin() + static_cast<long>(p.offset));
    EXPECT_FALSE(XmModuleIsComplete(bad.data(), bad.size())) << p.what;
  }
  const std::string text = "Extended Module: but nothing else follows here at all......";
  EXPECT_FALSE(XmModuleIsComplete(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

// --- The layer rendering the module ---

class SoundLayer : public ::testing::Test {
 protected:
  // Each test starts with no module loaded and no playback state left over.
  void TearDown() override { SoundFree(); }
};

TEST_F(SoundLayer, TheRunningLibraryIsTheOneBuiltAgainst) { EXPECT_TRUE(SoundVersionMatches()); }

TEST_F(SoundLayer, FreeIsSafeWithNothingOpenAndTwice) {
  SoundFree();
  SoundFree();
  EXPECT_FALSE(SoundStart());
  EXPECT_FALSE(SoundPlay(0, true));
  // The buffer starts zeroed, so a zero peak shows rendering with nothing loaded adds no sound.
  EXPECT_EQ(MeasureLevels(Render(1024).data(), 1024).Peak, 0.0);
}

TEST_F(SoundLayer, RefusesMissingEmptyTruncatedAndGarbageFiles) {
  std::vector<unsigned char> module = ReadFileBytes(CommittedModule);
  ASSERT_FALSE(module.empty());
  std::vector<unsigned char> garbage(4000);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 7919u >> 3);
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"missing", ::testing::TempDir() + "no-such-module.xm"},
      {"empty", WriteTempFile("empty.xm", {})},
      {"truncated", WriteTempFile("truncated.xm", std::vector<unsigned char>(module.begin(), module.end() - 1000))},
      {"garbage", WriteTempFile("garbage.xm", garbage)},
      {"a directory", ::testing::TempDir()},
  };
  for (const Case& c : cases) EXPECT_FALSE(SoundLoadModule(c.path.c_str(), MusicPlayback)) << c.what;
  // A refused file leaves the module loaded before in place.
  ASSERT_TRUE(SoundLoadModule(CommittedModule.c_str(), MusicPlayback));
  EXPECT_FALSE(SoundLoadModule(cases[3].path.c_str(), MusicPlayback));
  EXPECT_TRUE(SoundPlay(0, true));
  EXPECT_GT(MeasureLevels(Render(Rate).data(), Rate).Rms, 0.0);
  for (const Case& c : cases) {
    // cases[0] was never written and cases[4] is the temp folder itself, so only the three written
    // files are removed.
    if (c.path != cases[0].path && c.path != cases[4].path) std::remove(c.path.c_str());
  }
}

TEST_F(SoundLayer, SilentUntilPlayedThenTheMusicWithoutClipping) {
  ASSERT_TRUE(SoundLoadModule(CommittedModule.c_str(), MusicPlayback));
  EXPECT_EQ(MeasureLevels(Render(Rate / 2).data(), Rate / 2).Peak, 0.0);
  ASSERT_TRUE(SoundPlay(0, true));
  const std::vector<float> played = Render(10 * Rate);
  const Levels levels = MeasureLevels(played.data(), 10 * Rate);
  // Ten seconds louder than -35 dB RMS, with every sample under full scale 1.0: audible and not
  // clipped.
  EXPECT_GT(Decibels(levels.Rms), -35.0);
  EXPECT_LT(levels.Peak, 1.0);
}

TEST_F(SoundLayer, PlayWithResetStartsAgainFromACleanState) {
  ASSERT_TRUE(SoundLoadModule(CommittedModule.c_str(), MusicPlayback));
  ASSERT_TRUE(SoundPlay(0, true));
  const std::vector<float> first = Render(2 * Rate);
  Render(20 * Rate);  // well into the song: drums, bass, lead all sounding
  ASSERT_TRUE(SoundPlay(0, true));
  // Restarting 22 seconds in, with voices sounding, must reproduce the first two seconds sample
  // for sample; leftover voice state would change them.
  EXPECT_EQ(Render(2 * Rate), first);
}

TEST_F(SoundLayer, VolumeScalesTheOutputAndEasesEveryChange) {
  ASSERT_TRUE(SoundLoadModule(CommittedModule.c_str(), MusicPlayback));
  ASSERT_TRUE(SoundPlay(0, true));
  Render(20 * Rate);
  // The second run restarts and renders the same 20 seconds, so with an exact restart both buffers
  // line up sample for sample.
  const std::vector<float> full = Render(Rate);  // the reference at volume 100

  ASSERT_TRUE(SoundPlay(0, true));
  Render(20 * Rate);
  SoundSetVolume(50);
  const std::vector<float> half = Render(Rate);
  for (std::size_t i = 0; i < half.size(); i += 2) {
    const std::size_t frame = i / 2;
    // Only left-channel samples are checked (i steps by 2); from frame GainRampFrames on the gain
    // must sit exactly at one half.
    if (frame >= GainRampFrames) {
      ASSERT_FLOAT_EQ(half[i], 0.5f * full[i]) << frame;
    } else {
      // On the way down: between the two volumes, never a jump.
      ASSERT_LE(std::fabs(half[i]), std::fabs(full[i]) + 1e-7f) << frame;
      ASSERT_GE(std::fabs(half[i]), 0.5f * std::fabs(full[i]) - 1e-7f) << frame;
    }
  }
  SoundSetVolume(0);
  const std::vector<float> silent = Render(Rate);
  // The fade's first GainRampFrames frames are skipped; all after must be exact zero.
  EXPECT_EQ(MeasureLevels(silent.data() + 2 * GainRampFrames, Rate - GainRampFrames).Peak, 0.0);
  SoundSetVolume(170);  // taken as 100
  Render(GainRampFrames);
  SoundSetVolume(-5);  // taken as 0
  // A quarter ramp into the fade to 0 the output still sounds; an instant cut would give zero.
  EXPECT_GT(MeasureLevels(Render(GainRampFrames / 4).data(), GainRampFrames / 4).Peak, 0.0) << "cut, not eased";
  EXPECT_EQ(MeasureLevels(Render(Rate).data() + 2 * GainRampFrames, Rate - GainRampFrames).Peak, 0.0);
}

TEST_F(SoundLayer, AVolumeSetBeforePlayingHoldsFromTheFirstFrame) {
  ASSERT_TRUE(SoundLoadModule(CommittedModule.c_str(), MusicPlayback));
  SoundSetVolume(0);
  Render(1024);  // the output running silent, as between start and play
  ASSERT_TRUE(SoundPlay(0, true));
  // The stored volume 0 holds after SoundPlay: five seconds show no sample, so play neither resets
  // the volume nor ramps up from full.
  EXPECT_EQ(MeasureLevels(Render(5 * Rate).data(), 5 * Rate).Peak, 0.0);
}

TEST_F(SoundLayer, KeepsPlayingPastTheEndOfTheModule) {
  ASSERT_TRUE(SoundLoadModule(CommittedModule.c_str(), MusicPlayback));
  ASSERT_TRUE(SoundPlay(0, true));
  // After 170 rendered seconds the five that follow must still be louder than -40 dB.
  for (int second = 0; second < 170; ++second) Render(Rate);
  EXPECT_GT(Decibels(MeasureLevels(Render(5 * Rate).data(), 5 * Rate).Rms), -40.0);
}

}  // namespace
